// The game's command line, run as the player or a script would run it.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A status of -1 means no exit code was obtained, so it can't pass for any code the tests expect.
struct Outcome {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// The game is looked for beside the test's own executable, so the tests don't depend on the
// working directory. The link under /proc makes this Linux-specific.
std::string program() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "longhaul").string();
}

// Every run keeps its save in a folder of its own, never in the player's.
std::string dataDir() {
    // Static, so every run in this process shares one folder, while the process id keeps test
    // processes running side by side apart.
    static const auto dir = std::filesystem::temp_directory_path() / ("longhaul-runner-data-" + std::to_string(::getpid()));
    return dir.string();
}

// The command goes through the shell: env must be written as NAME=value assignments, and args are
// split into words there, so callers put quotes round paths of their own.
Outcome longhaul(const std::string& args, const std::string& env = "") {
    Outcome r;
    std::string cmd = "LONGHAUL_DATA_DIR='" + dataDir() + "' " + env + " '" + program() + "' " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Output is read to its end before pclose; waiting first could hang once the child filled the
    // pipe.
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int raw = pclose(p);
    // pclose gives a wait status, not the exit code: on Linux an exit with 2 arrives as 512 and
    // has to be unpacked.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The reason is searched for within the output, so a row may quote just part of the line.
struct BadArguments {
    const char* args;
    const char* reason;
};

// The rows cover missing and unwanted values, text where a number belongs, values out of range and
// options that clash. Some probe the parsing itself: 1e-45 is above zero yet far below the least
// step, and the twenty nines don't fit in 64 bits.
const BadArguments badArguments[] = {
    {"--bogus", "unknown option '--bogus'"},
    {"--frames", "option --frames needs a value"},
    {"--frames -3", "--frames expects a whole number of frames from 0 to 9223372036854775807, not '-3'"},
    {"--seconds soon", "--seconds expects a number of seconds from 0 to 1000000000, not 'soon'"},
    {"--fixed-dt 0", "--fixed-dt expects seconds per frame from 0.0001 to 0.3333 (1/3), not '0'"},
    {"--fixed-dt 0.5", "--fixed-dt expects seconds per frame from 0.0001 to 0.3333 (1/3), not '0.5'"},
    {"--fixed-dt 1e-45", "--fixed-dt expects seconds per frame from 0.0001 to 0.3333 (1/3), not '1e-45'"},
    {"--seconds 1e20", "--seconds expects a number of seconds from 0 to 1000000000, not '1e20'"},
    {"--frames 99999999999999999999", "--frames expects a whole number of frames from 0 to 9223372036854775807"},
    {"--platform wii", "--platform expects android, ios, editor or desktop, not 'wii'"},
    {"--log-level loud", "--log-level expects debug, info, warn or error"},
    {"--headless=yes", "option --headless takes no value"},
    {"--seconds 1 --frames 2", "give --seconds or --frames, not both"},
    {"--jobs 3", "--jobs counts the autopilot's deliveries: give --autopilot too"},
    {"--autopilot --jobs many", "--jobs expects a number of deliveries from 0 to 1000000, not 'many'"},
    {"--seed -1", "--seed expects a whole number from 0 to 18446744073709551615, not '-1'"},
};

}  // namespace

TEST(Runner, RefusesBadArgumentsWithOneLineReason) {
    // Without this stop a missing program would fail every row with the shell's own message
    // instead of one clear reason.
    ASSERT_TRUE(std::filesystem::exists(program())) << "build the longhaul target first";
    for (const BadArguments& c : badArguments) {
        Outcome r = longhaul(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // Searching backwards from position 0 can match at the start alone, so this checks how the
        // output begins.
        EXPECT_EQ(r.output.rfind("longhaul: ", 0), 0u) << c.args;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << " gave: " << r.output;
        // One newline in stdout and stderr together rules out a usage text or a second message
        // after the reason.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args;
    }
}

TEST(Runner, HelpAndVersion) {
    Outcome help = longhaul("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--dump-scene"), std::string::npos);
    Outcome version = longhaul("--version");
    EXPECT_EQ(version.status, 0);
    // The space matters: refusals begin with "longhaul:" and would not match.
    EXPECT_EQ(version.output.rfind("longhaul ", 0), 0u);
}

TEST(Runner, RunsTheSampleSceneHeadlessAndDumpsItsObjects) {
    Outcome r = longhaul("--headless --scene Sample --seconds 1.5 --dump-scene --platform editor");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scene 'Sample' loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("tapping 'UI/AddButton'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("counter 'Counter' is now 1"), std::string::npos) << r.output;  // its wired listener
    EXPECT_NE(r.output.find("'Lamp/Bulb' is off"), std::string::npos) << r.output;          // the routine
    // 1.5 seconds at 60 frames a second make 90.
    EXPECT_NE(r.output.find("Ran 90 frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[Sample] Main Camera | tag MainCamera | layer Default | active | Transform, Camera"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("[template Sample/Marker] Marker/Top"), std::string::npos) << r.output;
}

TEST(Runner, RefusesAnUnknownSceneAndBrokenContent) {
    Outcome missing = longhaul("--headless --frames 1 --scene Nowhere");
    // Status 1, where a malformed command line gives 2: the arguments are well formed, but the
    // scene they name can't be had.
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("longhaul: scene 'Nowhere' is not in the build list"), std::string::npos)
        << missing.output;

    auto dir = std::filesystem::temp_directory_path() / ("longhaul-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes.json") << R"({"scenes": ["Broken"]})";
    // The unknown component sits on a nested object so that the message has to give the file, the
    // path UI/Fuel and the type.
    std::ofstream(dir / "scenes" / "Broken.json")
        << R"({"objects": [{"name": "UI", "children": [{"name": "Fuel", "components": [{"Gauge": {}}]}]}]})";
    Outcome broken = longhaul("--headless --frames 5", "LONGHAUL_CONTENT_DIR='" + dir.string() + "'");
    // The output is already held in broken, so the folder can go before the checks and is not left
    // behind if one fails.
    std::filesystem::remove_all(dir);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("longhaul: Scene 'Broken' could not be loaded: scenes/Broken.json: UI/Fuel: "
                                 "unknown component type 'Gauge'"),
              std::string::npos)
        << broken.output;
}

TEST(Runner, DrivesAMinuteOfTheDrivingSceneFromAFreshSaveAndAgainFromTheSaveItLeft) {
    auto dir = std::filesystem::temp_directory_path() / ("longhaul-runner-main-" + std::to_string(::getpid()));
    // Cleared once, before the loop: the first run finds no save even if an earlier process with
    // the same id left a folder, and the second run starts from what the first one wrote.
    std::filesystem::remove_all(dir);
    for (int run = 1; run <= 2; ++run) {
        Outcome r = longhaul("--headless --scene Main --seconds 60 --data-dir '" + dir.string() + "'");
        EXPECT_EQ(r.status, 0) << "run " << run << ": " << r.output;
        EXPECT_NE(r.output.find("Ran 3600 frames"), std::string::npos) << r.output;
        // The open bracket without its partner matches a log tag however it goes on after these
        // letters.
        EXPECT_EQ(r.output.find("[warn"), std::string::npos) << "run " << run << ": " << r.output;
        EXPECT_EQ(r.output.find("[error"), std::string::npos) << "run " << run << ": " << r.output;
    }
    // longhaul() also sets LONGHAUL_DATA_DIR to another folder, so a save found here shows that
    // --data-dir takes precedence.
    EXPECT_TRUE(std::filesystem::exists(dir / "save.db"));
    std::filesystem::remove_all(dir);
}

TEST(Runner, TheAutopilotPlaysFromTheSplashThroughTheMenuToTheFirstJob) {
    auto dir = std::filesystem::temp_directory_path() / ("longhaul-runner-autopilot-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Outcome r = longhaul("--headless --autopilot --seed 1 --seconds 120 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("Scene 'Main' loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Autopilot: job taken"), std::string::npos) << r.output;
    // The words before the number pin the count: a summary of 11 jobs would not match.
    EXPECT_NE(r.output.find("Autopilot summary: 1 jobs taken"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(Runner, StartsAtTheSplashAndReachesTheMenu) {
    // No scene is named, so this run takes the default start, and two seconds have to be enough to
    // get past it.
    Outcome r = longhaul("--headless --seconds 2");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("starts in scene 'Startup'"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Scene 'Welcome' loaded"), std::string::npos) << r.output;
}

// A second game on one data folder would later overwrite the first one's progress with its
// own older copy: it refuses to start, says why, and leaves the save alone.
TEST(Runner, ASecondGameOnTheSameDataFolderRefusesToStart) {
    auto dir = std::filesystem::temp_directory_path() / ("longhaul-runner-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The test stands in for the first game by creating the lock file before the program runs.
    int fd = ::open((dir / "longhaul.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // The lock belongs to this open file description, so a program that opens the file for itself
    // and tries to lock it is refused, whichever process it is.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);  // the first game, as it holds the folder
    // The refusal is expected to quote this number, which shows that the holder's process id is
    // read from the file.
    ASSERT_GT(::write(fd, "4242\n", 5), 0);

    Outcome second = longhaul("--headless --seconds 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("longhaul: another Longhaul (process 4242) is already playing with the data folder"),
              std::string::npos)
        << second.output;
    // No save may appear, so the refusal has to come before one is created.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.db"));

    ::close(fd);  // the first game ends: the next one starts
    // The lock file is still there with 4242 in it; a start that succeeds now shows that the held
    // lock decides, not the file's presence.
    Outcome next = longhaul("--headless --seconds 1 --data-dir '" + dir.string() + "'");
    EXPECT_EQ(next.status, 0) << next.output;
    std::filesystem::remove_all(dir);
}
