// The notes that explain a long frame: kept only while asked for, one line per kind of thing
// a frame did however often it did it, and each frame starts afresh.
#include "engine/app/frame_notes.h"

#include <gtest/gtest.h>

namespace {

using engine::FrameNotes;

struct NotesOn {
    NotesOn() { FrameNotes::setEnabled(true); }
    ~NotesOn() { FrameNotes::setEnabled(false); }
};

TEST(FrameNotes, TheSameThingAddsUpAndTheNextFrameStartsEmpty) {
    NotesOn on;
    FrameNotes::add("mesh uploaded", 2);
    FrameNotes::add("region on: Berlin", 30);
    FrameNotes::add("mesh uploaded", 3);
    FrameNotes::add("mesh uploaded");
    auto notes = FrameNotes::take();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].what, "mesh uploaded");
    EXPECT_EQ(notes[0].count, 3);
    EXPECT_DOUBLE_EQ(notes[0].ms, 5);
    EXPECT_EQ(notes[1].what, "region on: Berlin");
    EXPECT_TRUE(FrameNotes::take().empty());
}

TEST(FrameNotes, NothingIsKeptWhileOffAndATimedScopeNotesItsEnd) {
    FrameNotes::add("scene 'Main' loaded", 300);
    { FrameNotes::Timed t("region off:", "Leipzig"); }
    EXPECT_TRUE(FrameNotes::take().empty());

    NotesOn on;
    { FrameNotes::Timed t("region off:", "Leipzig"); }
    auto notes = FrameNotes::take();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].what, "region off: Leipzig");
    EXPECT_GE(notes[0].ms, 0);
}

TEST(FrameNotes, AFrameNobodyTakesStopsGrowing) {
    NotesOn on;
    for (int i = 0; i < 1000; ++i) FrameNotes::add("note " + std::to_string(i));
    EXPECT_LE(FrameNotes::take().size(), 64u);
}

}  // namespace
