// Our variable dump: the name lists, the dungeon view tables (a simple
// perspective, one frame per depth) and the monsters.
#include "demodisks/demodisks.hpp"

#include <cmath>

namespace {

// Captions: the sheet writes the value right after them, so each ends with
// its colon. The race and type captions (8 and 9) stand in five cells before
// the choice.
const char *const ATTRIBUTES[] = {"HEALTH:", "BRAWN:", "DEFTNESS:", "HARDINESS:", "SHREWDNESS:",
                                  "GUILE:", "LORE:", "CROWNS:", "KIN:", "ROLE:"};
// Item 0 is the word for none; the first letters differ, as the commands pick by them.
const char *const ARMOUR[] = {"NOTHING", "PADDED COAT", "BOILED HIDE", "RING SHIRT", "SCALE COAT",
                              "GLIMMER PLATE"};
const char *const VEHICLES[] = {"ON FOOT", "MARE", "BULLOCK CART", "RIVER SKIFF", "CANNON KETCH",
                                "IRON CRAWLER", "SKY SHUTTLE", "STAR CHARIOT", "STAR CUTTER"};
// The first two letters of each weapon differ. The four useless in the
// open (8..11) are named in ten letters at most.
const char *const WEAPONS[] = {"BARE HANDS", "CLUB", "SPEAR", "WAR PICK", "GRAPNEL", "BILLHOOK",
                               "HALBERD", "SLING", "ARC PISTOL", "ION LANCE", "PULSE GUN",
                               "NOVA GLOVE", "REPEATER", "MAUL", "SUNSTAFF", "THUNDER BOW"};
// Spells 5 and 6 begin with L and 0 and 3 with P, as the ready and shop
// prompts expect; the others each begin with their own letter, the one the
// tower sells them by. Spell 3 takes its name from a string slot on import.
// At most 14 letters: the sheet puts the count in the 16th column.
const char *const SPELLS[] = {"PRAYER", "CRYPT KEY", "SEAL BREAKER", "PROJECTED FIRE",
                              "MIST SIGHT", "LADDER DOWN", "LADDER UP", "WARP STEP", "BLOCKADE",
                              "UNWEAVE", "KILLING WORD"};
// Creation shows a chosen race or type in seven cells.
const char *const RACES[] = {"NONE", "MARCHER", "REEDMAN", "OXHEART", "CRICKET"};
const char *const TYPES[] = {"NONE", "YEOMAN", "PILGRIM", "SCHOLAR", "TINKER"};

// Twenty per continent: its name, two castles, two landmarks, eight
// dungeons, seven towns.
const char *const PLACES[4][20] = {
    {"THE GREENMARCH", "KEEP OF ASHFORD", "HOLD OF MIRREN", "THE WEEPING STONE", "THE OLD OAK",
     "MOLEHOLLOW", "THE DRIPPING VAULT", "CINDER PIT", "GLOOMWELL", "HOLLOW OF BONES", "RATWARREN",
     "THE SUNKEN STAIR", "FOGDEEP", "BRACKENFORD", "LOWMILL", "SALTERBY", "EASTON REEDS",
     "HARROWGATE", "WILLOWMERE", "TIDEWICK"},
    {"THE AMBER COAST", "CITADEL OF VOSS", "FORT GARNET", "THE SINGING ARCH", "THE GLASS POOL",
     "DUSKHOLE", "THE WORMWAY", "EMBERDEEP", "COLDCELLAR", "THE BLACK ADIT", "SPIDERDEN",
     "THE LOST MINE", "GRIMSHAFT", "AMBERLY", "PORT SOLACE", "CRESTON", "DUNMARROW", "FALLOWAY",
     "MARSHBY", "KESTREL BAY"},
    {"THE IRON WASTES", "BASTION OF KORR", "THE RUSTED TOWER", "THE BROKEN SPIRE",
     "THE SILENT BELL", "SLAGPIT", "THE IRON GULLET", "ASHVAULT", "DEEPFORGE", "THE CLINKER HOLE",
     "SCORIA DEEPS", "THE GRIND", "SOOTHOLLOW", "IRONHOLM", "CINDERBY", "FLINTWICK", "GRAVELPORT",
     "SMELTON", "HAMMERSEND", "ORESTEAD"},
    {"THE FROSTREACH", "WINTERHOLD", "THE PALE BASTION", "THE ICE MAIDEN", "THE STAR WELL",
     "RIMEHOLE", "THE FROZEN CRYPT", "SNOWDEEP", "THE HOWLING SHAFT", "GLACIER GAP",
     "THE WHITE WARREN", "COLDMOUTH", "HOARDEEP", "FROSTWICK", "ICEHAVEN", "NORDALE",
     "SLEETBURY", "WHITEFORD", "BOREAL BAY", "HAILSTEAD"},
};
// Further place names past the four continents.
const char *const MORE_PLACES[] = {"THE STARFALL", "THE VOID GATE", "THE OUTER DARK", "THE LAST SHORE",
                                   "THE DRIFT", "THE NAMELESS ISLE", "THE SEVERED ROAD", "THE HIGH SEAT",
                                   "THE UNDERSEA", "THE ENDLESS STAIR"};

// Overworld groups (6..20): sea creatures (6..9) under the serpent glyph,
// beasts of the rough land (10..14) and walkers of the open land (15..20).
// The dungeon bands (21..45) match the drawings of democontent, except 32,
// which passes for a chest, and 41, which is never drawn; 23 steals a weapon,
// 30 eats armour, 37 spoils food and 42 dims the mind. Records named from
// string slots on import (6, 7, 10, 12, 19, 20, 30, 32, 33, 39 and 41) carry
// a stand-in here. A group's name is cut to eight letters where it bars the
// way and takes a plain "s" for more than one.
const char *const MONSTERS[46] = {
    "MOTE", "WISP", "GNAT SWARM", "MARSH LIGHT", "DUST IMP", "BARNACLE",
    "REEF EEL", "TIDE HAG", "SIREN", "WAVEWORM",
    "HILL BOAR", "JACKAL", "TROLL", "GRIFFIN", "BASILISK",
    "DESERTER", "BOGGART", "POACHER", "BRIGAND", "RIDER", "ROBBER",
    "GRAVE WARDEN", "GNAWLING", "FILCHWING", "SUMP MOULD", "ASH ADDER",
    "PALE CENTIPEDE", "KNOCKER", "CRATE GNASHER", "CAVE SATYR", "ARMOUR EATER",
    "STARING BULB", "FALSE CHEST", "STRIDER", "MOURNING VEIL", "SILK MATRON",
    "SLATE HULK", "MILDEW MONK", "BOULDER LUG", "SKINK", "HEXWRIGHT",
    "UNSEEN", "BABBLE BRUTE", "SLAG DRAKE", "ASHEN REGENT", "PYRE TYRANT",
};

// The corridor's cross-section at depth i: it shrinks towards the centre.
struct Frame {
    double left, right, top, bottom;
};
Frame frame(int depth)
{
    double s = 1.0 / (1.0 + 0.6 * depth);
    return {139.0 - 139.0 * s, 140.0 + 139.0 * s, 79.0 - 79.0 * s, 79.0 + 79.0 * s};
}

uint16_t px(double v)
{
    return (uint16_t)std::lround(v);
}

void view_tables(DumpContent &d)
{
    for (int i = 0; i < 11; i++) {
        Frame near = frame(i), far = frame(i + 1);
        d.view_frames[i][0] = px(near.left);
        d.view_frames[i][1] = px(near.right);
        d.view_frames[i][2] = px(near.top);
        d.view_frames[i][3] = px(near.bottom);
        // A door in the far wall: the middle third, two thirds high.
        double width = far.right - far.left, height = far.bottom - far.top;
        d.front_doors[i][0] = px(far.left + width / 3);
        d.front_doors[i][1] = px(far.right - width / 3);
        d.front_doors[i][2] = px(far.top + height / 3);
        d.front_doors[i][3] = px(far.bottom);
        // A door in the left wall, a quarter and three quarters along it.
        auto along = [&](double a, double b, double t) { return a + (b - a) * t; };
        double n_top = along(near.top, near.bottom, 1.0 / 3), f_top = along(far.top, far.bottom, 1.0 / 3);
        d.side_doors[i][0] = px(along(near.left, far.left, 0.25));
        d.side_doors[i][1] = px(along(near.left, far.left, 0.75));
        d.side_doors[i][2] = px(along(n_top, f_top, 0.25));
        d.side_doors[i][3] = px(along(n_top, f_top, 0.75));
        d.side_doors[i][4] = px(along(near.bottom, far.bottom, 0.25));
        d.side_doors[i][5] = px(along(near.bottom, far.bottom, 0.75));
        // A hatch in the middle of the floor.
        double ny = along(near.bottom, far.bottom, 0.25), fy = along(near.bottom, far.bottom, 0.75);
        double nw = (near.right - near.left) / 6, fw = (far.right - far.left) / 6;
        d.hatches[i][0] = px(139.5 - nw);
        d.hatches[i][1] = px(139.5 + nw);
        d.hatches[i][2] = px(139.5 - fw);
        d.hatches[i][3] = px(139.5 + fw);
        d.hatches[i][4] = px(ny);
        d.hatches[i][5] = px(fy);
        // A ladder from floor to ceiling in the middle of the cell.
        double mid_top = along(near.top, far.top, 0.5), mid_bottom = along(near.bottom, far.bottom, 0.5);
        double half = (along(near.right, far.right, 0.5) - along(near.left, far.left, 0.5)) / 10;
        d.ladders[i][0] = px(139.5 - half);
        d.ladders[i][1] = px(139.5 + half);
        d.ladders[i][2] = px(mid_top);
        d.ladders[i][3] = px(mid_bottom);
        // A monster at depth i + 1 stands half as high as that frame.
        Frame at = frame(i + 1);
        d.monster_y[i] = px((at.bottom - at.top) / 4);
    }
}

}

DumpContent demo_dump()
{
    DumpContent d;
    d.lists[NAME_LIST_ATTRIBUTES].assign(std::begin(ATTRIBUTES), std::end(ATTRIBUTES));
    d.lists[NAME_LIST_ARMOUR].assign(std::begin(ARMOUR), std::end(ARMOUR));
    d.lists[NAME_LIST_VEHICLES].assign(std::begin(VEHICLES), std::end(VEHICLES));
    d.lists[NAME_LIST_WEAPONS].assign(std::begin(WEAPONS), std::end(WEAPONS));
    d.lists[NAME_LIST_SPELLS].assign(std::begin(SPELLS), std::end(SPELLS));
    d.lists[NAME_LIST_RACES].assign(std::begin(RACES), std::end(RACES));
    d.lists[NAME_LIST_TYPES].assign(std::begin(TYPES), std::end(TYPES));
    for (const auto &continent : PLACES)
        d.lists[NAME_LIST_PLACES].insert(d.lists[NAME_LIST_PLACES].end(), std::begin(continent),
                                         std::end(continent));
    d.lists[NAME_LIST_PLACES].insert(d.lists[NAME_LIST_PLACES].end(), std::begin(MORE_PLACES),
                                     std::end(MORE_PLACES));
    view_tables(d);
    // The overworld's groups hit softly enough that a new character on
    // foot can cross a continent and live on its kills.
    for (int i = 0; i < DUMP_MONSTERS_MAX; i++) {
        bool overworld = i <= 20;
        float strength = overworld ? 2.0f + 0.25f * (float)i : 4.0f + 1.5f * (float)i;
        float group = overworld ? (float)(1 + i % 3) : (float)(1 + i % 5);
        d.monsters.push_back({MONSTERS[i], group, strength, (float)(10 * i + 5)});
    }
    return d;
}
