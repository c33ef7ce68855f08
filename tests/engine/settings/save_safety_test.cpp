// What keeps progress whole: operations saved together or not at all, values lost at quit
// said so, and a save that can be read but not written still read.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/settings/save_file.h"
#include "engine/settings/settings.h"
#include "tests/engine/settings/save_folder.h"
#include "tests/support/fixture.h"

namespace {

using engine::Settings;
using engine::SettingsTransaction;
using testing_support::SaveFolder;
namespace fs = std::filesystem;

class SaveSafety : public testing_support::EngineTest {
protected:
    void open() { Settings::use(engine::openSaveStore(folder.dir())); }
    void close() { Settings::use(std::make_unique<engine::MemorySettingsStore>()); }
    // The files as a crash at this moment would leave them, in a folder of their own.
    std::string crashCopy() {
        fs::path to = folder.root() / "crashed";
        fs::create_directories(to);
        for (const char* suffix : {"", "-wal"})
            if (fs::exists(folder.file().string() + suffix))
                fs::copy_file(folder.file().string() + suffix, to / (std::string("save.db") + suffix),
                              fs::copy_options::overwrite_existing);
        return to.string();
    }
    SaveFolder folder;
};

// A service that fills the tank and charges for it, on the file store and in memory.
void Service() {
    SettingsTransaction t;
    Settings::SetFloat("money", Settings::GetFloat("money") - 300);
    Settings::SetFloat("fuel", 1);
}

TEST_F(SaveSafety, AnOperationIsSavedWholeOrNotAtAll) {
    for (bool onFile : {true, false}) {
        SCOPED_TRACE(onFile ? "file" : "memory");
        if (onFile) open();
        else close();
        Settings::SetFloat("money", 1000);
        Settings::SetFloat("fuel", 0.1f);

        // A crash between the two writes keeps neither.
        {
            SettingsTransaction t;
            Settings::SetFloat("money", 700);
            EXPECT_EQ(Settings::GetFloat("money"), 700);  // reads inside see the writes
            Settings::SetFloat("fuel", 1);
            if (onFile) {
                auto crashed = crashCopy();
                engine::Runtime other;
                Settings::use(engine::openSaveStore(crashed));
                EXPECT_EQ(Settings::GetFloat("money"), 1000);
                EXPECT_EQ(Settings::GetFloat("fuel"), 0.1f);
            }
        }
        if (onFile) {
            engine::Runtime other;
            Settings::use(engine::openSaveStore(crashCopy()));
            EXPECT_EQ(Settings::GetFloat("money"), 700);
            EXPECT_EQ(Settings::GetFloat("fuel"), 1);
        }

        // An operation that fails half-way is undone whole, also from a nested scope.
        try {
            SettingsTransaction outer;
            Service();
            SettingsTransaction inner;
            Settings::SetString("truck", "Daf");
            throw std::runtime_error("the garage refused");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(Settings::GetFloat("money"), 700);
        EXPECT_FALSE(Settings::HasKey("truck"));
        {
            SettingsTransaction outer;
            Service();
            SettingsTransaction inner;
            Settings::SetString("truck", "Daf");
            inner.cancel();  // a failed part dooms the whole operation
        }
        EXPECT_EQ(Settings::GetFloat("money"), 700);
        EXPECT_FALSE(Settings::HasKey("truck"));

        Service();
        EXPECT_EQ(Settings::GetFloat("money"), 400);
        if (onFile) {
            close();
            open();
            EXPECT_EQ(Settings::GetFloat("money"), 400);
            EXPECT_EQ(Settings::GetFloat("fuel"), 1);
        }
        EXPECT_EQ(errors(), 0);
        close();
    }
}

TEST_F(SaveSafety, ValuesThatCouldNotBeSavedAreReportedLostAtQuitOnceWithTheirKeys) {
    open();
    Settings::SetFloat("money", 5);
    close();
    fs::permissions(folder.file(), fs::perms::owner_read);
    open();
    Settings::SetFloat("money", 7);
    Settings::SetInt("level", 2);
    Settings::SetInt("level", 3);
    EXPECT_EQ(errors(), 1);
    close();
    EXPECT_EQ(errors(), 2);
    EXPECT_TRUE(engine::Debug::contains("2 changed value(s) of this run could not be saved"));
    EXPECT_TRUE(engine::Debug::contains("are lost: 'level', 'money'") ||
                engine::Debug::contains("are lost: 'money', 'level'"));
    EXPECT_FALSE(engine::Debug::contains("saved with the next write"));
}

// Nothing can be written beside the save (a read-only folder, a full disk): SQLite cannot
// make its shared-memory file. A link to nowhere in its place stands for that, even for
// root; a directory in its place lets it be opened read-only only.
TEST_F(SaveSafety, ASaveThatCannotBeWrittenIsStillReadAndSaysSo) {
    for (int c = 0; c < 3; ++c) {
        bool withJournal = c == 1;
        SCOPED_TRACE(c == 0 ? "a cleanly closed save" : c == 1 ? "values still in the journal" : "read-only memory");
        SaveFolder f;
        std::string dir = f.dir();
        {
            engine::Runtime first;
            Settings::use(engine::openSaveStore(dir));
            Settings::SetFloat("money", 4100);
            Settings::SetString("truck", "Volvo");
            if (withJournal) {
                // Copy the files while the game runs, as a crash leaves them.
                fs::path crashed = f.root() / "crashed";
                fs::create_directories(crashed);
                fs::copy_file(f.file(), crashed / "save.db");
                fs::copy_file(f.file().string() + "-wal", crashed / "save.db-wal");
                dir = crashed.string();
            }
        }
        if (c == 2) fs::create_directories(fs::path(dir) / "save.db-shm");
        else fs::create_symlink("/nonexistent/longhaul/shm", fs::path(dir) / "save.db-shm");
        engine::Debug::clearCaptured();
        {
            engine::Runtime next;
            Settings::use(engine::openSaveStore(dir));
            EXPECT_EQ(Settings::GetFloat("money"), 4100);
            EXPECT_EQ(Settings::GetString("truck"), "Volvo");
            EXPECT_TRUE(engine::Debug::contains("It was read as it is"));
            Settings::SetFloat("money", 1);  // in play, though not kept
            EXPECT_EQ(Settings::GetFloat("money"), 1);
            EXPECT_FALSE(engine::Debug::contains("without a save file"));
        }
        EXPECT_FALSE(fs::exists(fs::path(dir) / "save.db.damaged-20261223-065800"));
    }
}

}  // namespace

namespace {

// Another program (a backup tool, a second game that has not yet seen the lock) holds the
// save for 0.3 s just as the game starts: the game waits, and the progress is there.
TEST_F(SaveSafety, ASaveHeldBrieflyByAnotherProgramIsWaitedFor) {
    open();
    Settings::SetFloat("money", 4100);
    close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "UPDATE kv SET type = type WHERE key = 'money'; COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_close(other);
    });
    open();
    release.join();
    EXPECT_EQ(Settings::GetFloat("money"), 4100);
    EXPECT_EQ(errors(), 0);
    Settings::SetFloat("money", 4200);
    close();
    open();
    EXPECT_EQ(Settings::GetFloat("money"), 4200);
}

}  // namespace
