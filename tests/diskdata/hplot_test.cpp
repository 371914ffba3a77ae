// Monster drawings from HPLOT lines: coordinates, polylines, the slot
// order of the five files, and a reader that stays inside its payload.
#include "diskdata/decoders.hpp"
#include "democontent/democontent.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class Hplot : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(drawing_slots, 0, sizeof drawing_slots);
        drawing_count = 0;
    }
};

// A tokenised program padded with zeros to the 256 bytes the reader wants.
DemoBytes program(const std::vector<std::string> &lines)
{
    DemoBytes bytes = demo_applesoft_tokenise(lines);
    if (bytes.size() < 256)
        bytes.resize(256, 0);
    return bytes;
}

void parse(const DemoBytes &payload, int line)
{
    drawing_parse_hplot(payload.data(), (uint32_t)payload.size(), line);
}

std::vector<float> points(const Polyline &line)
{
    return std::vector<float>(line.coords, line.coords + line.coord_count);
}

// The tokens of one statement text, as they stand inside a program line.
DemoBytes statement(const std::string &text)
{
    DemoBytes line = demo_applesoft_tokenise({"1 " + text});
    return DemoBytes(line.begin() + 4, line.end() - 3);
}

TEST_F(Hplot, Coordinates)
{
    struct Case { const char *text; float value; uint32_t advance; };
    const Case cases[] = {
        {"C,B", 0.0f, 1}, {"B TO", 0.0f, 1}, {"B:", 0.0f, 1},
        {"C+R,B", 1.0f, 3}, {"C-L,B", -1.0f, 3}, {"B-H TO", -1.0f, 3},
        {"C-R,B", 0.0f, 2},                  // only C+R, C-L and B-H are whole
        {"C+H,B", 0.0f, 2},
        {"C+R*.5,B", 1.0f, 3},               // the number comes first or not at all
        {"C+.5*R,B", 0.5f, 5}, {"C-.3*R,B", -0.3f, 5}, {"C-.3*L,B", -0.3f, 5},
        {"B-.25*H TO", -0.25f, 6}, {"C+5*R,B", 5.0f, 4}, {"C+1.5*R,B", 1.5f, 6},
        {"C+.12345*R,B", 0.12345f, 9},       // six characters: still a number
    };
    for (const Case &c : cases) {
        DemoBytes text = statement(c.text);
        uint32_t at = 0;
        EXPECT_FLOAT_EQ(drawing_parse_coordinate(text.data(), (uint32_t)text.size(), &at), c.value) << c.text;
        EXPECT_EQ(at, c.advance) << c.text;
    }
}

TEST_F(Hplot, OverlongNumberStaysOnItsStatement)
{
    // Seven characters before the times token: the reader takes six and stays
    // put, so the comma after it still separates x from y.
    DemoBytes text = statement("C+.123456*R,B-H");
    uint32_t at = 0;
    EXPECT_FLOAT_EQ(drawing_parse_coordinate(text.data(), (uint32_t)text.size(), &at), 0.12345f);
    EXPECT_EQ(at, 2u);

    DemoBytes payload = program({"10000 HPLOT C+.123456*R,B-H TO C+R,B", "10010 RETURN"});
    parse(payload, 10000);
    EXPECT_EQ(points(drawing_slots[0].lines[0]), (std::vector<float>{0.12345f, -1, 1, 0}));
}

TEST_F(Hplot, OnePolylineUpToTheReturnLine)
{
    parse(program({"10000 HPLOT C,B TO C+R,B TO C+R,B-H", "10010 RETURN"}), 10000);
    ASSERT_EQ(drawing_count, 1);
    ASSERT_EQ(drawing_slots[0].line_count, 1);
    EXPECT_EQ(points(drawing_slots[0].lines[0]), (std::vector<float>{0, 0, 1, 0, 1, -1}));
}

TEST_F(Hplot, HplotToAfterAColonGoesOnFromTheLastPoint)
{
    parse(program({"10000 HPLOT C-.5*L,B TO C+.5*R,B:HPLOT TO C,B-H:RETURN"}), 10000);
    ASSERT_EQ(drawing_slots[0].line_count, 2);
    EXPECT_EQ(points(drawing_slots[0].lines[0]), (std::vector<float>{-0.5f, 0, 0.5f, 0}));
    EXPECT_EQ(points(drawing_slots[0].lines[1]), (std::vector<float>{0.5f, 0, 0, -1}));
}

TEST_F(Hplot, NextLineStartingWithHplotStartsAPolyline)
{
    parse(program({"10000 HPLOT C,B TO C,B-.25*H", "10010 HPLOT C-L,B TO C+R,B", "10020 RETURN"}), 10000);
    ASSERT_EQ(drawing_slots[0].line_count, 2);
    EXPECT_EQ(points(drawing_slots[0].lines[0]), (std::vector<float>{0, 0, 0, -0.25f}));
    EXPECT_EQ(points(drawing_slots[0].lines[1]), (std::vector<float>{-1, 0, 1, 0}));

    SetUp();
    parse(program({"10000 HPLOT C,B TO C+R,B", "10010 HPLOT TO C+R,B-H", "10020 RETURN"}), 10000);
    EXPECT_EQ(points(drawing_slots[0].lines[1]), (std::vector<float>{1, 0, 1, -1}));
}

TEST_F(Hplot, LineMissingTooShortOrNotHplotUsesNoSlot)
{
    parse(program({"10000 HPLOT C,B TO C+R,B", "10010 RETURN"}), 11000);
    DemoBytes small = demo_applesoft_tokenise({"10000 HPLOT C,B TO C+R,B", "10010 RETURN"});
    parse(small, 10000);
    parse(program({"10000 RETURN"}), 10000);
    EXPECT_EQ(drawing_count, 0);
}

TEST_F(Hplot, LimitsOfPointsLinesAndSlots)
{
    std::string long_line = "10000 HPLOT C,B";
    for (int i = 0; i < 24; ++i)
        long_line += " TO C+R,B";
    std::string many = "10000 HPLOT C,B";
    for (int i = 0; i < 24; ++i)
        many += ":HPLOT C+R,B";
    parse(program({long_line, "10010 RETURN"}), 10000);
    parse(program({many, "10010 RETURN"}), 10000);
    EXPECT_EQ(drawing_slots[0].line_count, 1);
    EXPECT_EQ(drawing_slots[0].lines[0].coord_count, POLYLINE_FLOATS);
    EXPECT_EQ(drawing_slots[1].line_count, DRAWING_LINES);

    for (int i = 0; i < 30; ++i)
        drawing_default_frame();
    EXPECT_EQ(drawing_count, DRAWING_SLOTS);
    parse(program({"10000 HPLOT C,B", "10010 RETURN"}), 10000);
    EXPECT_EQ(drawing_count, DRAWING_SLOTS);
}

TEST_F(Hplot, EveryCutOfTheProgramStaysInsideThePayload)
{
    // A remark pushes the drawing past the 256 bytes the reader needs; each
    // cut is copied into a buffer of exactly its size, so the sanitiser sees
    // any read beyond it.
    DemoBytes whole = demo_applesoft_tokenise({"1 REM" + std::string(260, 'X'),
        "10000 HPLOT C-.5*L,B TO C+.5*R,B:HPLOT TO C,B-H", "10010 HPLOT C+R,B-.75*H TO C", "10020 RETURN"});
    for (size_t n = 256; n <= whole.size(); ++n) {
        SetUp();
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + (long)n);
        drawing_parse_hplot(cut.data(), (uint32_t)cut.size(), 10000);
        ASSERT_LE(drawing_count, 1);
        for (int i = 0; i < drawing_slots[0].line_count; ++i)
            ASSERT_LE(drawing_slots[0].lines[i].coord_count, POLYLINE_FLOATS);
    }
    EXPECT_EQ(drawing_slots[0].line_count, 3);
}

// "GRP<file>" with all five lines; drawing (file, position) is one point
// whose x is file/10 + position/100.
DemoBytes numbered_file(int file, int skip_line = 0)
{
    std::vector<std::string> lines;
    for (int m = 1; m <= 5; ++m) {
        int number = 9000 + 1000 * m;
        if (number == skip_line)
            continue;
        lines.push_back(std::to_string(number) + " HPLOT C+." + std::to_string(file) + std::to_string(m)
                        + "*R,B");
        lines.push_back(std::to_string(number + 10) + " RETURN");
    }
    return diskwriter_applesoft_file(program(lines));
}

void load(int file, const DemoBytes &data)
{
    std::string name = "GRP" + std::to_string(file);
    drawing_load_payload(name.c_str(), data.data(), (uint32_t)data.size());
}

float slot_x(int slot)
{
    return drawing_slots[slot].line_count ? drawing_slots[slot].lines[0].coords[0] : -9.0f;
}

TEST_F(Hplot, FilesFillFiveSlotsEachWithTheirExceptions)
{
    for (int f = 1; f <= 5; ++f)
        load(f, numbered_file(f));
    ASSERT_EQ(drawing_count, 25);
    const float expected[25] = {
        .11f, .12f, .13f, .14f, .15f,
        .21f, .22f, .23f, .24f, -9.0f,       // the default frame
        .31f, -9.0f, .33f, .34f, .35f,       // line 11000 is never read
        .41f, .42f, .43f, .44f, .45f,
        -9.0f, .52f, .53f, .54f, .55f,       // line 10000 is never read
    };
    for (int s = 0; s < 25; ++s) {
        if (s == 9)
            continue;
        EXPECT_FLOAT_EQ(slot_x(s), expected[s]) << "slot " << s;
    }
    EXPECT_EQ(drawing_slots[9].line_count, 1);
    EXPECT_EQ(points(drawing_slots[9].lines[0]), (std::vector<float>{-1, 0, 1, 0, 1, -1, -1, -1, -1, 0}));
    EXPECT_EQ(drawing_slots[11].line_count, 0);
    EXPECT_EQ(drawing_slots[20].line_count, 0);
}

TEST_F(Hplot, MissingLineOrFileMovesLaterDrawingsUp)
{
    load(1, numbered_file(1, 11000));
    EXPECT_EQ(drawing_count, 4);
    load(2, DemoBytes(100, 0));             // too short: no slot at all
    load(2, numbered_file(2));
    EXPECT_FLOAT_EQ(slot_x(1), .13f);
    EXPECT_FLOAT_EQ(slot_x(3), .15f);
    EXPECT_FLOAT_EQ(slot_x(4), .21f);
    EXPECT_EQ(drawing_count, 9);
}

TEST_F(Hplot, LoadFileReadsFromTheDisk)
{
    DiskImage disk = diskwriter_new_image();
    std::string error;
    ASSERT_TRUE(diskwriter_add_file(disk, "GRP4", DOS_TYPE_APPLESOFT, numbered_file(4), 2560, &error)) << error;
    drawing_load_file(disk.bytes.data(), "GRP3");   // not on this disk: no slot
    drawing_load_file(disk.bytes.data(), "GRP4");
    ASSERT_EQ(drawing_count, 5);
    EXPECT_FLOAT_EQ(slot_x(0), .41f);
    EXPECT_FLOAT_EQ(slot_x(4), .45f);
}

}
