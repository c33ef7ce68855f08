#pragma once
// How one setting sits in a row of the save file: a type number and a value column. Text
// is UTF-8, whole numbers and flags are integers, and floats (alone or as vector and
// rotation) are their little-endian bit patterns, so every value comes back bit for bit,
// NaN and -0 included.
#include <optional>
#include <string>

#include "engine/settings/settings_store.h"

struct sqlite3_stmt;

namespace engine {

// Binds the type number and the value to the parameters typeParam and typeParam + 1.
int bindSetting(sqlite3_stmt* statement, int typeParam, const SettingValue& value);
// The value of the current row from the columns typeColumn and typeColumn + 1; empty when
// the row does not hold a well-formed value.
std::optional<SettingValue> readSetting(sqlite3_stmt* statement, int typeColumn);
// The row as the file holds it, for the log and for checking a file from outside:
// "type:value" with text and float bytes in hex, whole numbers in decimal.
std::string storedForm(const SettingValue& value);

}  // namespace engine
