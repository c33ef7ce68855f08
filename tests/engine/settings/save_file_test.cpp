// The save file: values of every type come back bit for bit after a restart, a damaged
// file is moved aside (never deleted) and play goes on, a refused write stays in play.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <functional>
#include <limits>

#include "engine/settings/save_file.h"
#include "engine/settings/settings.h"
#include "tests/engine/settings/save_folder.h"
#include "tests/support/fixture.h"

namespace {

using engine::Settings;
using testing_support::SaveFolder;
namespace fs = std::filesystem;

// Runs SQL on a save file from outside the game, as another program would.
void sql(const fs::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    // ASSERT_EQ leaves only this helper when it fails; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocated the message, so its own function must free it. Null is accepted, so success
    // needs no branch.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Swaps the store behind the static Settings calls between the save file and memory. Tests must
// close before they touch the file from outside, so that the game's connection is gone.
class SaveFile : public testing_support::EngineTest {
protected:
    void open() { Settings::use(engine::openSaveStore(folder.dir())); }
    // Lets go of the file, as quitting the game does.
    void close() { Settings::use(std::make_unique<engine::MemorySettingsStore>()); }
    void reopen() {
        // Closing first means the values read afterwards can come only from the file, not from the
        // old store.
        close();
        open();
    }
    SaveFolder folder;
};

// Float comparison would hide differences here: -0.0 equals 0.0, and a NaN is not equal even to
// itself. Comparing the bit patterns avoids both.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST_F(SaveFile, EveryTypeComesBackBitForBitAfterARestart) {
    // The low bits mark this NaN, so a store that writes any standard NaN in its place fails the
    // test.
    const float nanWithPayload = std::bit_cast<float>(0x7fc01234u);
    open();  // the folder does not exist yet
    Settings::SetString("rp1lsadl", "玩家");
    Settings::SetString("车队", "沃尔沃 Ω");
    Settings::SetString("empty", "");
    Settings::SetInt("int-min", std::numeric_limits<std::int32_t>::min());
    Settings::SetInt("int-max", std::numeric_limits<std::int32_t>::max());
    Settings::SetInt64("ticks-min", std::numeric_limits<std::int64_t>::min());
    Settings::SetInt64("ticks", 638'712'345'678'901'234LL);
    Settings::SetBool("yes", true);
    Settings::SetBool("no", false);
    Settings::SetFloat("tenth", 0.1f);
    Settings::SetFloat("negative-zero", -0.0f);
    Settings::SetFloat("nan", nanWithPayload);
    Settings::SetFloat("tiny", FLT_TRUE_MIN);
    Settings::SetFloat("huge", FLT_MAX);
    Settings::SetVector3("position", {0.1f, -0.0f, -3.4e38f});
    Settings::SetQuaternion("rotation", {0.1f, -0.2f, 0.3f, 0.927362f});
    // The same key is written under two types; the later one must replace both the value and its
    // type.
    Settings::SetInt("retyped", 5);
    Settings::SetString("retyped", "now text");
    reopen();

    EXPECT_EQ(Settings::GetString("rp1lsadl"), "玩家");
    EXPECT_EQ(Settings::GetString("车队"), "沃尔沃 Ω");
    EXPECT_TRUE(Settings::HasKey("empty"));
    EXPECT_EQ(Settings::GetString("empty", "default"), "");
    EXPECT_EQ(Settings::GetInt("int-min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Settings::GetInt("int-max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Settings::GetInt64("ticks-min"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Settings::GetInt64("ticks"), 638'712'345'678'901'234LL);
    EXPECT_TRUE(Settings::GetBool("yes"));
    // The default is the opposite of the stored value, so a lost key cannot pass as a stored
    // false. The same holds for the default 1 at negative zero below.
    EXPECT_FALSE(Settings::GetBool("no", true));
    EXPECT_EQ(bits(Settings::GetFloat("tenth")), bits(0.1f));
    EXPECT_EQ(bits(Settings::GetFloat("negative-zero", 1)), bits(-0.0f));
    EXPECT_EQ(bits(Settings::GetFloat("nan")), bits(nanWithPayload));
    EXPECT_EQ(bits(Settings::GetFloat("tiny")), bits(FLT_TRUE_MIN));
    EXPECT_EQ(bits(Settings::GetFloat("huge")), bits(FLT_MAX));
    engine::Vector3 p = Settings::GetVector3("position");
    EXPECT_EQ(bits(p.x), bits(0.1f));
    EXPECT_EQ(bits(p.y), bits(-0.0f));
    EXPECT_EQ(bits(p.z), bits(-3.4e38f));
    EXPECT_EQ(Settings::GetQuaternion("rotation"), (engine::Quaternion{0.1f, -0.2f, 0.3f, 0.927362f}));
    EXPECT_EQ(Settings::GetString("retyped"), "now text");
    // Checked before the wrong-type read below, so it covers only the writing, reopening and
    // matching reads.
    EXPECT_EQ(errors(), 0);

    EXPECT_EQ(Settings::GetInt("retyped", 7), 7);  // another type than stored: the default
    EXPECT_TRUE(engine::Debug::contains("'retyped'"));

    close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &q, nullptr);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "wal");
    sqlite3_finalize(q);
    sqlite3_close(db);
}

TEST_F(SaveFile, DamagedFileIsMovedAsideAndPlayGoesOnWithAFreshSave) {
    // Each entry prepares its own bad save in a new folder; the loop below then expects the same
    // outcome from all of them.
    struct Damage {
        const char* what;
        std::function<void(SaveFolder&)> make;
    };
    const Damage damages[] = {
        {"garbage bytes", [](SaveFolder& f) { f.writeFile(std::string(6000, '\x5a') + "no save at all"); }},
        {"another program's database",
         [](SaveFolder& f) {
             // Writing an empty file creates the folders, and SQLite treats an empty file as a new
             // database.
             f.writeFile("");
             sql(f.file(), "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
         }},
        {"other columns",
         [](SaveFolder& f) {
             f.writeFile("");
             // The table name is right but the columns are k and v, so the name alone must not be
             // enough to accept a file.
             sql(f.file(), "CREATE TABLE kv(k TEXT PRIMARY KEY, v); INSERT INTO kv VALUES('money', 5);");
         }},
        {"no unique key",
         [](SaveFolder& f) {
             f.writeFile("");
             // The columns match, but without a primary key the same key could be stored twice.
             sql(f.file(), "CREATE TABLE kv(key TEXT, type INTEGER, value);");
         }},
        {"torn pages",
         [](SaveFolder& f) {
             Settings::use(engine::openSaveStore(f.dir()));
             for (int i = 0; i < 400; ++i) Settings::SetString("key" + std::to_string(i), std::string(100, 'v'));
             // Lets go of the file before its bytes are read and changed.
             Settings::use(std::make_unique<engine::MemorySettingsStore>());
             std::string bytes = SaveFolder::readFile(f.file());
             // The loop below writes up to index 11999, so the file must be longer than that.
             ASSERT_GT(bytes.size(), 12000u);
             // Every seventh byte from 4096 on is overwritten. The start of the file with the
             // SQLite header stays intact, so the damage cannot be found by looking at the header
             // alone.
             for (std::size_t i = 4096; i < 12000; i += 7) bytes[i] = static_cast<char>(i * 31);
             f.writeFile(bytes);
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        SaveFolder f;
        damage.make(f);
        // Read before opening, because opening moves the file away.
        std::string damagedBytes = SaveFolder::readFile(f.file());
        // Starts each round with an empty log, so that the counts of one error below belong to
        // this kind of damage.
        engine::Debug::clearCaptured();

        Settings::use(engine::openSaveStore(f.dir()));

        fs::path movedTo = f.file().parent_path() / SaveFolder::damagedName;
        // A plain truth check keeps thousands of raw bytes out of the failure message.
        EXPECT_TRUE(SaveFolder::readFile(movedTo) == damagedBytes) << "the damaged bytes are kept as they were";
        EXPECT_EQ(errors(), 1);
        EXPECT_TRUE(engine::Debug::contains(f.file().string()));
        EXPECT_TRUE(engine::Debug::contains(movedTo.string()));
        EXPECT_FALSE(Settings::HasKey("money"));
        EXPECT_FALSE(Settings::HasKey("key1"));
        Settings::SetFloat("money", 3250);
        // Opens the fresh save a second time: the money must come back, and the error count stays
        // at 1 because this file is sound.
        Settings::use(engine::openSaveStore(f.dir()));
        EXPECT_EQ(Settings::GetFloat("money"), 3250);
        EXPECT_EQ(errors(), 1);
        // The store must release the file before f goes out of scope and removes its folder.
        Settings::use(std::make_unique<engine::MemorySettingsStore>());
    }
}

TEST_F(SaveFile, TwoDamagedSavesInOneSecondAreBothKept) {
    folder.writeFile("first damaged save");
    open();
    // Releases the fresh save that replaced the first damaged one, so the next line can overwrite
    // it.
    close();
    folder.writeFile("second damaged save");
    open();
    fs::path dir = folder.file().parent_path();
    EXPECT_EQ(SaveFolder::readFile(dir / SaveFolder::damagedName), "first damaged save");
    // The folder's clock is fixed, so both saves get the same time in their names. The second
    // takes the suffix "-2" instead of overwriting the first.
    EXPECT_EQ(SaveFolder::readFile(dir / (std::string(SaveFolder::damagedName) + "-2")), "second damaged save");
}

TEST_F(SaveFile, MalformedValuesReadAsDefaultsAndTheRestIsKept) {
    open();
    Settings::SetFloat("money", 4100);
    close();
    // Each row is broken in its own way. For example, 1099511627776 is 2 to the power of 40,
    // beyond a 32-bit integer, and the short vector has 4 bytes where three floats need 12.
    sql(folder.file(),
        "INSERT INTO kv VALUES('float-as-text', 2, 'abc'), ('int-too-big', 1, 1099511627776), "
        "('bool-two', 4, 2), ('unknown-type', 9, 1), ('short-vector', 5, x'0000803f'), ('no-type', NULL, 1);");
    open();
    for (const char* key : {"float-as-text", "int-too-big", "bool-two", "unknown-type", "short-vector", "no-type"}) {
        // A malformed row counts as missing, and the log names its key.
        EXPECT_FALSE(Settings::HasKey(key)) << key;
        EXPECT_TRUE(engine::Debug::contains(std::string("'") + key + "'")) << key;
    }
    EXPECT_EQ(Settings::GetFloat("money"), 4100);
    // Bad rows are reported below the level of an error and do not cause the whole file to be
    // moved aside.
    EXPECT_EQ(errors(), 0);
    EXPECT_FALSE(fs::exists(folder.file().parent_path() / SaveFolder::damagedName));
}

TEST_F(SaveFile, ReadOnlyFileLogsTheFailedWriteOnceAndKeepsTheValueInPlay) {
    open();
    Settings::SetFloat("money", 5);
    close();
    // Changed only after closing, so the next open meets a file it can read but not write.
    fs::permissions(folder.file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    open();
    EXPECT_TRUE(engine::Debug::contains("read-only"));

    Settings::SetFloat("money", 7);
    Settings::SetInt("level", 2);
    Settings::SetString("truck", "Volvo");
    // Three writes fail but only the first is logged as an error, which is why the message names
    // 'money'.
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(engine::Debug::contains("'money'"));
    EXPECT_EQ(Settings::GetFloat("money"), 7);
    EXPECT_EQ(Settings::GetString("truck"), "Volvo");

    close();
    // Write access is given back so that the last open is an ordinary one.
    fs::permissions(folder.file(), fs::perms::owner_read | fs::perms::owner_write);
    open();
    EXPECT_EQ(Settings::GetFloat("money"), 5);  // the file was left as it was
    EXPECT_FALSE(Settings::HasKey("level"));
}

TEST_F(SaveFile, WritesRefusedWhileTheFileIsLockedAreSavedOnceItIsFree) {
    open();
    Settings::SetInt("level", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, so the game's writes are refused
    // until this connection ends its transaction.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Settings::SetInt("level", 2);
    Settings::SetFloat("money", 3600);
    EXPECT_EQ(errors(), 1);
    // The refused value is still the one the game reads.
    EXPECT_EQ(Settings::GetInt("level"), 2);

    // Nothing was written in this transaction; committing just gives up the lock.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // This write is the first after the lock is gone, and it also brings the two refused values
    // into the file, as the reopen below proves.
    Settings::SetString("truck", "Daf");
    EXPECT_TRUE(engine::Debug::contains("works again"));
    reopen();
    EXPECT_EQ(Settings::GetInt("level"), 2);
    EXPECT_EQ(Settings::GetFloat("money"), 3600);
    EXPECT_EQ(Settings::GetString("truck"), "Daf");
    // Still the single error from the lock; neither the recovery nor the reopening adds another.
    EXPECT_EQ(errors(), 1);
}

TEST_F(SaveFile, WithoutAUsableFolderTheGamePlaysOnInMemory) {
    // A plain file takes the name of the parent folder, so data/longhaul cannot be created. The
    // temporary stream closes at the end of the statement, before open() runs.
    std::ofstream(folder.root() / "data") << "a file where the data folder should be";
    open();
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(engine::Debug::contains(folder.dir()));
    // Settings still work within the session although nothing can reach the disk.
    Settings::SetInt("level", 3);
    EXPECT_EQ(Settings::GetInt("level"), 3);
}

}  // namespace
