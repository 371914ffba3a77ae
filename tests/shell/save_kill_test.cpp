// A save killed at a random moment: PLAYER.BIN is afterwards exactly the save
// before it or exactly the new one, never a mix and never missing. (A full
// disk is shown in save_file_test.)
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "shell/shell.hpp"
#include "support/harness.hpp"

namespace {

constexpr int KILLS = 1000;

// Generation n of the game: every word of the record and every byte of the
// layer depend on n, each within what the loader takes, so a file holding
// parts of two generations shows.
void make_generation(int n)
{
    player = PlayerRecord{};
    int32_t *words = reinterpret_cast<int32_t *>(&player);
    for (int w = 0; w < PLAYER_RECORD_WORDS; w++)
        words[w] = n * 1000 + w;
    player.race = 1 + n % 4;
    player.type = 1 + (n / 4) % 4;
    std::snprintf(player.name, sizeof player.name, "Gen %d", n);
    player.food = 100.5f + (float)n;
    player.game_time = (float)n;
    player.world_x = n % WORLD_SIZE;
    player.world_y = (n * 7) % WORLD_SIZE;
    player.vehicle = n % 7;
    player.armour_worn = n % 6;
    player.weapon_ready = n % 16;
    player.spell_ready = n % 11;
    player.stats[STAT_HIT_POINTS] = 1 + n;
    for (int i = 1; i <= 6; i++)
        player.stats[i] = (n + i) % 120;
    player.experience = n;
    player.spell_count[0] = -n;
    for (int q = 0; q < 8; q++)
        player.quests[q] = (n + q) % 3 - 1;
    player.local_x = n % 40;
    player.local_y = n % 22;
    player.dungeon_level = n % 11;
    player.dir_x = n % 11 - 5;
    player.dir_y = 5 - n % 11;
    player.ship_x = 0.25f * (float)(n % 1000);
    player.ship_y = 0.5f * (float)(n % 300);
    player.shields = n % 5001;
    player.fuel = (n * 3) % 5001;
    player.heading = 16 * (n % 4);
    player.docked = (uint8_t)(n % 2);
    std::memset(player.docked_pad, 0, sizeof player.docked_pad);
    for (int y = 0; y < WORLD_SIZE; y++)
        for (int x = 0; x < WORLD_SIZE; x++)
            world_objects[y][x] = (uint8_t)(n * 31 + x + y);
}

// The file generation n saves as, written in a side directory.
std::vector<uint8_t> file_of_generation(int n)
{
    const auto here = std::filesystem::current_path();
    std::filesystem::create_directory("ref");
    std::filesystem::current_path("ref");
    make_generation(n);
    save_write();
    std::vector<uint8_t> bytes = harness_read_file("PLAYER.BIN");
    std::filesystem::current_path(here);
    return bytes;
}

// A child that saves generation n once and then waits to be killed.
pid_t save_in_child(int n, bool wait_for_kill)
{
    pid_t pid = fork();
    if (pid == 0) {
        make_generation(n);
        save_write();
        if (!wait_for_kill)
            _exit(0);
        for (;;)
            pause();
    }
    return pid;
}

class SaveKillTest : public testing::Test {
protected:
    void SetUp() override { harness_enter_temp_dir(false); }
    void TearDown() override { harness_leave_temp_dir(); }
};

TEST_F(SaveKillTest, KilledSaveLeavesTheOldFileOrTheNewOne)
{
    const uint32_t seed = (uint32_t)std::random_device{}();
    std::printf("kill delays from seed %u\n", seed);
    std::mt19937 random(seed);

    // How long a child takes from its start to a finished save.
    make_generation(0);
    save_write();
    using Clock = std::chrono::steady_clock;
    Clock::duration slowest{};
    for (int i = 0; i < 5; i++) {
        Clock::time_point begin = Clock::now();
        pid_t pid = save_in_child(0, false);
        ASSERT_GT(pid, 0);
        waitpid(pid, nullptr, 0);
        slowest = std::max(slowest, Clock::now() - begin);
    }
    const long span_us = std::chrono::duration_cast<std::chrono::microseconds>(slowest).count() * 6 / 5;

    int old_kept = 0, new_kept = 0;
    int current = 0;
    std::vector<uint8_t> current_file = file_of_generation(0);
    for (int kill_no = 1; kill_no <= KILLS; kill_no++) {
        int next = current + 1;
        pid_t pid = save_in_child(next, true);
        ASSERT_GT(pid, 0);
        usleep((useconds_t)(random() % (span_us + 1)));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);

        std::vector<uint8_t> found = harness_read_file("PLAYER.BIN");
        if (found == current_file) {
            old_kept++;
            continue;
        }
        std::vector<uint8_t> next_file = file_of_generation(next);
        ASSERT_EQ(found.size(), next_file.size()) << "kill " << kill_no << " (seed " << seed << ")";
        ASSERT_TRUE(found == next_file) << "kill " << kill_no << ": neither the old save nor the new one"
                                        << " (seed " << seed << ")";
        new_kept++;
        current = next;
        current_file = std::move(next_file);
    }
    std::printf("%d kills: old save kept %d times, new save %d times\n", KILLS, old_kept, new_kept);
    EXPECT_GT(old_kept, 0);
    EXPECT_GT(new_kept, 0);

    // And the survivor loads.
    std::memset(&player, 0, sizeof player);
    ASSERT_EQ(save_read(), 1);
    make_generation(current);
    PlayerRecord want = player;
    ASSERT_EQ(save_read(), 1);
    EXPECT_EQ(std::memcmp(&player, &want, sizeof player), 0);
}

}
