// Every demo text fits the place that shows it. One row per place: what
// stands on the line, piece by piece (a text, a name, a number, a literal),
// with the cut the line's format puts on each piece, against the place's width
// in 7-pixel glyphs. A slot no row names is a console line of its own.
#include "demo_pair.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A console line ends a glyph before the status captions at x 203: a line that
// reaches them reads as one with the caption ("CROWNS: 4FOOD:").
constexpr int CONSOLE = 28;
// Forty 7-pixel glyphs fill the screen's 280 pixels exactly, so a line with nothing beside it gets
// the whole row.
constexpr int FULL_LINE = 40;                // a console line with no panel beside it
constexpr int NAME_CHARS = 15;               // a player's name

// How a piece's items are read: TEXT items are slot numbers, NAMES items are indices into the
// piece's name list, MONSTERS items are monster record numbers. HERO, DIGITS and CHARS carry no
// items and stand for a fixed run of cut glyphs.
enum Kind { TEXT, NAMES, MONSTERS, HERO, DIGITS, CHARS };
// Extra check on every text of a piece. CAPTION requires a non-empty text ending in ':' or ' ' so
// it does not touch the value drawn after it. PLURAL requires a name that takes a plain "s".
enum Rule { ANY, CAPTION, PLURAL };

// One piece of a line: a set of texts (slots, name-list entries or monster
// records), the player's name, a number of n digits or n literal characters.
struct Piece {
    // Decides whether items are looked up as texts or whether cut is itself the piece's width.
    Kind kind;
    // Looked up one by one in this order by DemoTextWidths::texts. Only the widest result counts
    // toward the row's total, but every one of them is checked against cut and rule.
    std::vector<int> items;
    int cut;                                 // the format's "%.Ns", 0 for none
    // Read only for NAMES pieces. The other kinds leave the attributes list here unused.
    NameListId list = NAME_LIST_ATTRIBUTES;
    Rule rule = ANY;
};

// Inclusive on both ends: range(3, 5) gives {3, 4, 5}, and range(5, 3) gives an empty list.
std::vector<int> range(int first, int last)
{
    std::vector<int> v;
    for (int i = first; i <= last; i++)
        v.push_back(i);
    return v;
}

// A single slot with no rule. The vector overload below is for sets of slots that may also carry a
// rule.
Piece S(int slot, int cut = 0) { return {TEXT, {slot}, cut}; }
Piece S(std::vector<int> slots, int cut = 0, Rule rule = ANY)
{
    return {TEXT, slots, cut, NAME_LIST_ATTRIBUTES, rule};
}
Piece L(NameListId list, std::vector<int> items, int cut = 0, Rule rule = ANY)
{
    return {NAMES, items, cut, list, rule};
}
Piece M(std::vector<int> types, int cut = 0, Rule rule = ANY)
{
    return {MONSTERS, types, cut, NAME_LIST_ATTRIBUTES, rule};
}
// The player's name always takes the full NAME_CHARS of 15 glyphs, whatever name is typed.
Piece NAME() { return {HERO, {}, NAME_CHARS}; }
// Counts a full digits glyphs, so D(3) stands for the widest value such as 999, not the typical
// one.
Piece D(int digits) { return {DIGITS, {}, digits}; }
// Literal characters the format adds, such as spaces, separators or typed letters. Counted at
// exactly chars glyphs.
Piece C(int chars) { return {CHARS, {}, chars}; }

// One screen place. The width is in glyphs, taken from the pixel span in the where text divided by
// 7. The pieces are summed left to right as they stand on the line.
struct Row {
    // Label shown through SCOPED_TRACE when the row fails. It is never parsed.
    const char *where;
    int width;
    std::vector<Piece> pieces;
};

// ALL_WEAPONS has 16 entries (0 to 15), ALL_SPELLS has 11 and ALL_ARMOUR has 6. ALL_SPELLS matches
// the 11 ANNOUNCE slots paired with spells below.
const std::vector<int> ALL_WEAPONS = range(0, 15), ALL_SPELLS = range(0, 10), ALL_ARMOUR = range(0, 5);
const std::vector<int> GROUPS = range(6, 20), BANDS = range(21, 45);
// Each land's towns are seven consecutive place-list entries, and the four runs start 20 apart.
const std::vector<int> TOWNS[4] = {range(13, 19), range(33, 39), range(53, 59), range(73, 79)};
const int ANNOUNCE[11] = {883, 884, 888, 892, 895, 897, 900, 902, 904, 907, 910};
// Slots typed as commands, each echoed after slot 98 with a cut of 15 in the "command echo" row.
const std::vector<int> COMMAND_WORDS = {
    99, 126, 162, 163, 166, 167, 168, 173, 187, 198, 342, 359, 362, 383, 384, 389, 416, 418, 420,
    665, 667, 693, 695, 697, 707, 715, 717, 736, 791, 801, 859, 865, 866, 867, 868, 877, 878, 918,
    919, 920, 921, 923, 925, 940, 944, 973, 978, 1024, 1029, 1031, 1046, 1049, 1053, 1056, 1058,
    1062, 1064, 1128, 1143, 1160, 1162, 1164, 1166, 1171, 1180, 1182, 1208, 1210, 1212, 1215};

// Widths: glyphs are 7 pixels; a place runs from its x to whatever is drawn
// next on its row (a value, the cursor, the status captions) or the screen's
// 280. Numbers get the digits their values reach in play.
std::vector<Row> places()
{
    // A row passes when its widest possible line fits. For "group ahead", slot 253 capped at 8,
    // plus 1 + 1 + 1 literal and digit glyphs, plus the widest group name of up to 15, plus 1,
    // gives at most 27 against CONSOLE's 28.
    std::vector<Row> rows = {
        // The status panel: captions at x 203, values at 238.
        {"status captions", 5, {S({90, 92, 94, 96, 1070, 1072}, 0, CAPTION)}},
        // The menu.
        {"menu title lines at x 91", 27, {S({0, 1, 2, 3})}},
        {"menu story and choices at x 0", 40, {S({4, 5, 7, 8})}},
        {"menu answer caption, x 119 to the cursor at 168", 7, {S(9)}},
        // Character creation.
        {"creation heading at x 70", 30, {S(27)}},
        {"creation points caption, x 42 to the value at 224", 26, {S({28}, 0, CAPTION)}},
        {"creation abilities, x 77 to the values at 182, a glyph apart", 14,
         {L(NAME_LIST_ATTRIBUTES, range(1, 6))}},
        {"creation kin and role captions, x 98 to the choice at 133", 5,
         {L(NAME_LIST_ATTRIBUTES, {8, 9}, 0, CAPTION)}},
        {"creation name caption, x 98 to the name at 133", 5, {S({29}, 0, CAPTION)}},
        {"creation question, x 70 to the cursor at 203", 19, {S(30)}},
        {"creation choices heading at x 77", 29, {S(31)}},
        {"creation kin list \"%d-%.*s\" (7)", 9, {C(2), L(NAME_LIST_RACES, range(1, 4), 7)}},
        {"creation role list \"%d-%.*s\" (8)", 10, {C(2), L(NAME_LIST_TYPES, range(1, 4), 8)}},
        {"creation kin chosen: 7 glyphs", 7, {L(NAME_LIST_RACES, range(1, 4))}},
        {"creation role chosen: 7 glyphs", 7, {L(NAME_LIST_TYPES, range(1, 4))}},
        // The character sheet: left column from x 0 (21 glyphs), right from 147 (19).
        {"sheet title", 40, {S(242, 10), S(243, 10), NAME()}},
        {"sheet level line", 40,
         {S(244, 10), D(4), C(1), L(NAME_LIST_RACES, range(1, 4), 10), C(1), L(NAME_LIST_TYPES, range(1, 4), 10)}},
        {"sheet abilities, caption then value", 21, {L(NAME_LIST_ATTRIBUTES, range(0, 7), 15, CAPTION), D(5)}},
        {"sheet gems, caption then count", 21, {S(range(247, 250), 15, CAPTION), D(1)}},
        // Padded rows put the value in the 16th column: a 15-letter name runs into it.
        {"sheet armour", 21, {L(NAME_LIST_ARMOUR, range(1, 5), 14), C(1), D(3)}},
        {"sheet vehicles", 21, {L(NAME_LIST_VEHICLES, range(1, 6), 14), C(1), D(3)}},
        {"sheet weapons", 19, {L(NAME_LIST_WEAPONS, range(1, 15), 14), C(1), D(3)}},
        {"sheet spells", 19, {L(NAME_LIST_SPELLS, ALL_SPELLS, 14), C(1), D(3)}},
        // Command echoes.
        {"command echo", CONSOLE, {S(98, 14), S(COMMAND_WORDS, 15)}},
        // The overworld's groups and fighting.
        {"ambush", CONSOLE, {S(252, 26)}},
        {"group ahead, with the plural's lower-case s", CONSOLE,
         {S(253, 8), C(1), D(1), C(1), M(GROUPS, 0, PLURAL), C(1)}},
        {"group bars the way", CONSOLE, {S(121, 15), C(1), M(GROUPS, 8)}},
        {"group's hits and misses", CONSOLE, {S(256, 8), D(1), S(257, 10), D(1)}},
        {"attack echo", CONSOLE, {S(98, 11), S(126, 12)}},
        {"swing", CONSOLE, {S(129, 15), L(NAME_LIST_WEAPONS, ALL_WEAPONS)}},
        {"gun in hand", CONSOLE, {L(NAME_LIST_WEAPONS, range(8, 11), 10), S(135, 19)}},
        {"hit and damage", CONSOLE, {S(131, 5), S(132, 10), D(3)}},
        {"typed prayer, fire and ending", CONSOLE, {S({148, 154, 159}, 27)}},
        {"invoke", CONSOLE, {S(145, 15), L(NAME_LIST_SPELLS, ALL_SPELLS, 15)}},
        {"spell spent", CONSOLE, {L(NAME_LIST_SPELLS, ALL_SPELLS, 15), S(147, 15)}},
        {"burn", CONSOLE, {S(155, 10), S(156, 10), D(3)}},
        {"guns", CONSOLE, {S(98, 15), S({166, 167, 168, 169}, 15)}},
        {"fire at the group", CONSOLE, {S(170, 15), M(GROUPS, 15)}},
        {"blast", CONSOLE, {S(172, 18), D(2)}},
        {"kill reward", CONSOLE, {S(134, 15), C(1), D(3)}},
        {"boarding", CONSOLE, {S(144, 15), L(NAME_LIST_VEHICLES, range(1, 8), 15)}},
        {"enter echo", CONSOLE, {S(98, 10), S(163, 10)}},
        {"no landing", CONSOLE, {L(NAME_LIST_VEHICLES, range(0, 8), 14), S(125, 15)}},
        {"town of the first land", CONSOLE, {S(180), L(NAME_LIST_PLACES, TOWNS[0])}},
        {"town of the second land", CONSOLE, {S(180), L(NAME_LIST_PLACES, TOWNS[1])}},
        {"town of the third land", CONSOLE, {S(180), L(NAME_LIST_PLACES, TOWNS[2])}},
        {"town of the fourth land", CONSOLE, {S(180), L(NAME_LIST_PLACES, TOWNS[3])}},
        {"landmark words, typed \"%.27s\"", CONSOLE, {S(range(271, 301), 27)}},
        {"landmark weapon, typed \"%.27s\"", CONSOLE, {L(NAME_LIST_WEAPONS, range(1, 15), 27)}},
        {"landmark gain", CONSOLE, {L(NAME_LIST_ATTRIBUTES, range(1, 6), 15), C(1), D(1)}},
        {"death", CONSOLE, {NAME(), S(259, 14)}},
        {"a place's name on its own line", CONSOLE, {L(NAME_LIST_PLACES, range(0, 89))}},
        {"a found armour on its own line", CONSOLE, {L(NAME_LIST_ARMOUR, ALL_ARMOUR)}},
        {"a found weapon on its own line", CONSOLE, {L(NAME_LIST_WEAPONS, ALL_WEAPONS)}},
        // Readying.
        {"weapon letters", CONSOLE, {S(205, 14), C(2)}},
        {"weapon in hand", CONSOLE, {S(208, 15), L(NAME_LIST_WEAPONS, ALL_WEAPONS, 15)}},
        {"weapon not owned", CONSOLE, {S(207, 16), L(NAME_LIST_WEAPONS, ALL_WEAPONS, 14)}},
        {"no such weapon", CONSOLE, {C(2), S(206, 15)}},
        {"armour letter", CONSOLE, {S(210, 14), C(1)}},
        {"armour worn or not owned", CONSOLE, {S({212, 213}, 15), L(NAME_LIST_ARMOUR, ALL_ARMOUR, 15)}},
        {"no such armour", CONSOLE, {C(1), S(211, 15)}},
        {"unknown spell", CONSOLE, {S(214, 15), C(2), S(224, 10)}},
        {"spell lacking or readied", CONSOLE, {S({225, 226}, 15), L(NAME_LIST_SPELLS, ALL_SPELLS)}},
        {"second letter", CONSOLE, {S(214, 15), C(2), S(216, 10)}},
        {"P spells", CONSOLE, {S(214, 12), C(16)}},
        // Towns and castles.
        {"blows and guards", CONSOLE, {S({353, 595, 658}), D(3)}},
        {"drop question and its answer", CONSOLE, {S(363), C(7)}},
        {"drop gold", CONSOLE, {S({369, 371}), D(6)}},
        {"drop weapon", CONSOLE, {S({375, 462, 470}), C(2)}},
        {"no such weapon here", CONSOLE, {C(2), S({376, 463, 471})}},
        {"weapon not held", CONSOLE, {S(377), L(NAME_LIST_WEAPONS, range(1, 15))}},
        {"drop armour", CONSOLE, {S({379, 558}), C(1)}},
        {"no such armour here", CONSOLE, {C(1), S({380, 553, 559})}},
        {"armour not held", CONSOLE, {S(381), L(NAME_LIST_ARMOUR, range(1, 5))}},
        {"look in the town", CONSOLE, {S(386, 15), L(NAME_LIST_PLACES, TOWNS[0], 15)}},
        {"look in a town of the second land", CONSOLE, {S(386, 15), L(NAME_LIST_PLACES, TOWNS[1], 15)}},
        {"look in a town of the third land", CONSOLE, {S(386, 15), L(NAME_LIST_PLACES, TOWNS[2], 15)}},
        {"look in a town of the fourth land", CONSOLE, {S(386, 15), L(NAME_LIST_PLACES, TOWNS[3], 15)}},
        {"palmed armour", CONSOLE, {S(411), L(NAME_LIST_ARMOUR, range(1, 5))}},
        {"palmed weapon", CONSOLE, {S(412), L(NAME_LIST_WEAPONS, range(1, 15))}},
        {"pocketed food", CONSOLE, {S(413), D(2), S(414)}},
        {"buy or sell", CONSOLE, {S(421), C(5)}},
        {"stables, first pair", CONSOLE, {S(570, 12), D(2), S(571, 12), D(3)}},
        {"stables, boats", CONSOLE, {S(572, 12), D(3), S(573, 12), D(3)}},
        // The crawler's price takes four digits only at a lore (ability 6) of 0.
        {"stables, crawler and shuttle", CONSOLE, {S(574, 12), D(3), S(575, 12), D(4)}},
        {"which vehicle", CONSOLE, {S(576), D(1)}},
        {"no such vehicle", CONSOLE, {D(1), S(578)}},
        {"vehicle waits", CONSOLE, {L(NAME_LIST_VEHICLES, range(1, 6)), S(581)}},
        {"tower, first three", CONSOLE, {S(481, 8), D(1), S(482, 8), D(2), S(483, 8), D(2)}},
        {"tower, next three", CONSOLE, {S(484, 8), D(2), S(485, 8), D(2), S(486, 8), D(2)}},
        {"tower, last three", CONSOLE, {S(487, 8), D(2), S(488, 8), D(2), S(489, 8), D(2)}},
        {"tower, the word", CONSOLE, {S(490, 8), D(2), S(491, 12), C(1)}},
        {"no spell begins", CONSOLE, {S(500), C(1)}},
        {"spell learned", CONSOLE, {L(NAME_LIST_SPELLS, ALL_SPELLS), S(497)}},
        {"armourer, first pair", CONSOLE, {S(547), D(2), S(548), D(3)}},
        {"armourer, ring shirt", CONSOLE, {S(549), D(3)}},
        {"armourer, last pair", CONSOLE, {S(550), D(3), S(551), D(3)}},
        {"armour bought, sold or none", CONSOLE, {L(NAME_LIST_ARMOUR, range(1, 5)), S({554, 557, 560, 566})}},
        {"smith, first three", CONSOLE, {S(447), D(2), S(448), D(2), S(449), D(2)}},
        {"smith, grapnel and falchion", CONSOLE, {S(450), D(2), S(451), D(2)}},
        {"smith, glaive and bow", CONSOLE, {S(452), D(2), S(453), D(2)}},
        {"smith, the guns", CONSOLE, {S(454), D(2), S(455), D(2), S(456), D(3)}},
        {"smith, the strange things", CONSOLE, {S(457), D(3), S(458), D(3), S(459), D(3)}},
        {"smith, the last two", CONSOLE, {S(460), D(3), S(461), D(3)}},
        {"weapon bought, sold or none", CONSOLE,
         {L(NAME_LIST_WEAPONS, range(1, 15)), S({464, 469, 472, 478})}},
        {"offer and answer", CONSOLE, {S({473, 561}), D(3), S(562), C(2)}},
        {"food offer", CONSOLE, {S(585), D(1)}},
        {"food answer", CONSOLE, {S(586), C(1)}},
        {"rations taken", CONSOLE, {D(3), S({704, 742})}},
        {"lord's question", CONSOLE, {S({748, 785}), C(1)}},
        {"lord's hail", CONSOLE, {S({777, 780}), NAME(), S({778, 781})}},
        {"lord's brawn", CONSOLE, {S(783), D(1)}},
        {"lord's gain", CONSOLE, {S(789), D(3), S(790)}},
        {"lord's quest beast", CONSOLE, {M({30, 35, 40, 45})}},
        // The dungeon.
        {"climb out", CONSOLE, {S(929), D(4), S(930)}},
        {"level change", CONSOLE, {S({928, 934}), D(2)}},
        {"gold found", CONSOLE, {S(916), D(3), S(917)}},
        {"experience", CONSOLE, {S(913), D(3), S(914)}},
        {"weapon refused", CONSOLE, {S(869), L(NAME_LIST_WEAPONS, {4, 8, 9, 10})}},
        {"dungeon swing", CONSOLE, {S(873), L(NAME_LIST_WEAPONS, ALL_WEAPONS)}},
        {"dungeon hits", CONSOLE, {S({875, 993}), D(3)}},
        {"slain or unmade", CONSOLE, {M(BANDS), S({876, 912})}},
        {"monster seen", CONSOLE, {M(BANDS)}},
        {"attacked", CONSOLE, {S(991), M(BANDS)}},
        {"stolen", CONSOLE, {S(999), L(NAME_LIST_WEAPONS, range(1, 15))}},
        {"no casts left", CONSOLE, {S(879), L(NAME_LIST_SPELLS, ALL_SPELLS), S(880)}},
        {"spell fails", CONSOLE, {L(NAME_LIST_SPELLS, ALL_SPELLS), C(1), S(882)}},
        // Space.
        {"ship's name", CONSOLE, {S(98), S(1052), L(NAME_LIST_VEHICLES, range(6, 8))}},
        {"empty bay", CONSOLE, {S(1089), S(1096), D(1)}},
        {"ship lost", FULL_LINE, {C(4), NAME(), S(1099)}},
        {"ship lost, after", FULL_LINE, {S(1100)}},
        {"ship lost, the end", FULL_LINE, {C(9), S(1101)}},
        // The arena.
        {"arena numbers", CONSOLE, {S({1127, 1133, 1151, 1168, 1228, 1230, 1237}), D(3)}},
        {"arena swing", CONSOLE, {S(1129), L(NAME_LIST_WEAPONS, ALL_WEAPONS)}},
        {"arena cast echo", CONSOLE, {S(98), S(1145), L(NAME_LIST_SPELLS, ALL_SPELLS)}},
        {"victory, no panel", FULL_LINE, {C(2), NAME(), S(1136)}},
        {"closing lines, no panel", FULL_LINE, {S(range(1137, 1142), 40)}},
        {"fallen", CONSOLE, {NAME(), S(1238)}},
    };
    // Spell s is paired only with its own announcement slot ANNOUNCE[s], so one row per spell is
    // added instead of crossing every spell with every slot.
    for (int s = 0; s < 11; s++)
        rows.push_back({"spell announced", CONSOLE, {L(NAME_LIST_SPELLS, {s}), C(1), S(ANNOUNCE[s])}});
    return rows;
}

// Counts the glyphs a text draws. A caret followed by 0, 1, F or T is skipped as a pair and adds
// nothing, so "^FAB" counts 2. A caret at the end, or before any other character, counts as a
// glyph.
int visible_length(const std::string &text)
{
    int n = 0;
    for (size_t i = 0; i < text.size(); i++) {
        // The bound check keeps a trailing caret from reading past the text.
        if (text[i] == '^' && i + 1 < text.size() && std::strchr("01FT", text[i + 1])) {
            i++;
            continue;
        }
        n++;
    }
    return n;
}

// Adding a lower-case "s" makes a plural only of a name whose plural takes
// a plain s.
bool plain_plural(const std::string &name)
{
    // True when the name ends in tail, by comparing the last strlen(tail) characters. A name
    // shorter than tail never matches.
    auto ends = [&](const char *tail) {
        size_t n = std::strlen(tail);
        return name.size() >= n && name.compare(name.size() - n, n, tail) == 0;
    };
    // Endings whose plural is not a plain s. The names are compared in upper case, so "Goblin" in
    // lower case would pass here untested.
    for (const char *tail : {"S", "X", "Z", "CH", "SH", "F", "FE", "MAN", "MOUSE", "FOOT", "TOOTH", "CHILD"})
        if (ends(tail))
            return false;
    // A final Y after a consonant takes "IES": "FLY" fails, "KEY" passes. A one-letter "Y" passes.
    if (ends("Y") && name.size() >= 2 && !std::strchr("AEIOU", name[name.size() - 2]))
        return false;
    return true;
}

// The fixture loads the demo texts both into its own map and into the game's tables. Name and
// monster lookups then read what the game would show.
class DemoTextWidths : public testing::Test {
protected:
    // slots keeps the raw texts by slot number for TEXT pieces and for the final check of unplaced
    // slots. The import fills basic_strings and the dump that name_list_item and monster_record
    // read.
    void SetUp() override
    {
        for (const BasicSlot &s : demo_strings_slots(demo_strings()))
            slots[s.slot] = s.text;
        demo_import_texts_and_dump();
    }
    // Undoes everything the import filled: monster table, name lists and the string slots. The
    // next test then starts from empty game tables.
    void TearDown() override
    {
        monster_table_free();
        monster_count = 0;
        name_lists_free();
        std::memset(basic_strings, 0, sizeof basic_strings);
    }
    // Returns one text per item in item order. A slot missing from the demo set gives "", which
    // counts 0 glyphs but fails any CAPTION rule. HERO, DIGITS and CHARS pieces are never passed
    // here.
    std::vector<std::string> texts(const Piece &p)
    {
        std::vector<std::string> out;
        for (int i : p.items) {
            if (p.kind == TEXT)
                out.push_back(slots.count(i) ? slots[i] : "");
            else if (p.kind == NAMES)
                out.push_back(name_list_item(p.list, i));
            else if (p.kind == MONSTERS)
                out.push_back(monster_record(i).name);
        }
        return out;
    }
    std::map<int, std::string> slots;
};

// Every row is checked for width, and every slot a TEXT piece names is recorded. Slots no row
// names are then held to a single console line of their own.
TEST_F(DemoTextWidths, EveryTextFitsThePlaceThatShowsIt)
{
    // Filled only from TEXT pieces. Names and monsters are not slots and never count as placed.
    std::set<int> placed;
    for (const Row &row : places()) {
        SCOPED_TRACE(row.where);
        int total = 0;
        std::string widest_line;
        for (const Piece &p : row.pieces) {
            // Fixed-width pieces add their cut directly. The failure message shows them as 9s for
            // digits, Ns for the name and spaces for literals, so the widest line can be read as
            // it would stand.
            if (p.kind == HERO || p.kind == DIGITS || p.kind == CHARS) {
                total += p.cut;
                widest_line += std::string(p.cut, p.kind == DIGITS ? '9' : p.kind == HERO ? 'N' : ' ');
                continue;
            }
            // The first text with the greatest visible length wins. Later texts of equal length do
            // not replace it, and an empty item list leaves it "" at 0 glyphs.
            std::string widest;
            for (const std::string &t : texts(p)) {
                int n = visible_length(t);
                // A text longer than its cut would lose letters on screen, so it fails even if the
                // row still fits.
                EXPECT_TRUE(p.cut == 0 || n <= p.cut) << "\"" << t << "\" is cut to " << p.cut;
                if (p.rule == CAPTION) {
                    EXPECT_TRUE(!t.empty() && (t.back() == ':' || t.back() == ' '))
                        << "\"" << t << "\" runs into its value";
                }
                if (p.rule == PLURAL) {
                    EXPECT_TRUE(plain_plural(t)) << "\"" << t << "s\"";
                }
                if (n > visible_length(widest))
                    widest = t;
            }
            if (p.kind == TEXT)
                placed.insert(p.items.begin(), p.items.end());
            int n = visible_length(widest);
            // The cut caps a piece's width: a 20-glyph text under "%.15s" adds 15. A cut of 0 adds
            // the full length.
            total += p.cut ? std::min(n, p.cut) : n;
            widest_line += widest;
        }
        // widest_line joins the widest texts and fixed runs so the failure shows the line that
        // overflows.
        EXPECT_LE(total, row.width) << "\"" << widest_line << "\"";
    }
    // A slot no row names is drawn as a console line by itself, so it alone must fit in CONSOLE's
    // 28 glyphs.
    for (const auto &[slot, text] : slots) {
        if (!placed.count(slot)) {
            EXPECT_LE(visible_length(text), CONSOLE) << slot << " \"" << text << "\"";
        }
    }
}

}
