// The terrain of the four continents and the two settlement maps, filled from
// the "BLANDS0".."BLANDS3", "BVIL" and "BFRT" files of disk 2.
#include "diskdata/diskdata.hpp"

uint8_t world_terrain[WORLD_QUADRANTS][WORLD_QUADRANT_TILES][WORLD_QUADRANT_TILES];
uint8_t town_map[SETTLEMENT_HEIGHT][SETTLEMENT_WIDTH];
uint8_t castle_map[SETTLEMENT_HEIGHT][SETTLEMENT_WIDTH];

void gamedata_load_terrain(const uint8_t *data, uint32_t length, int quadrant)
{
    if (!data || quadrant < 0 || quadrant >= WORLD_QUADRANTS)
        return;
    uint32_t size = 0;
    const uint8_t *payload = disk_strip_binary_header(data, length, &size);
    if (size < TERRAIN_FILE_TILES * TERRAIN_FILE_TILES)
        return;
    // Only the top-left 64 by 64 of a continent comes from its file; the
    // rest stays water.
    for (int r = 0; r < TERRAIN_FILE_TILES; r++)
        for (int c = 0; c < TERRAIN_FILE_TILES; c++)
            world_terrain[quadrant][r][c] = payload[TERRAIN_FILE_TILES * r + c];
}

void gamedata_load_grid_map(const uint8_t *image, const char *file_name,
                            uint8_t map[SETTLEMENT_HEIGHT][SETTLEMENT_WIDTH])
{
    FileData *file = disk_read_file(image, file_name);
    if (!file)
        return;
    uint32_t size = 0;
    const uint8_t *payload = disk_strip_binary_header(file->data, file->length, &size);
    // The maps are stored column by column.
    if (payload && size >= SETTLEMENT_WIDTH * SETTLEMENT_HEIGHT)
        for (int x = 0; x < SETTLEMENT_WIDTH; x++)
            for (int y = 0; y < SETTLEMENT_HEIGHT; y++)
                map[y][x] = payload[SETTLEMENT_HEIGHT * x + y];
    disk_file_free(file);
}
