/*
 * Turns a baked surface into one block of bytes and back, refusing bytes the navigation library
 * could not read within bounds. Encode lays out the payload and Seal puts the header before it.
 * Decode works in the opposite direction: header fields, checksum, then the payload's parts, and
 * at last CheckTiles, which tests the mesh parameters and hands each tile to CheckTile. Later
 * checks lean on earlier ones, so their order matters. Values are stored in the machine's own byte
 * order and struct layout.
 */
#include "platform/navigation/NavMeshCacheFile.h"
#include <DetourNavMesh.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr char kMagic[4] = {'B', 'N', 'A', 'V'};
// What the bake makes: at most 2^14 tiles, tile and polygon bits sharing 22.
constexpr int kMostTileBits = 14, kReferenceBits = 22;
// Tiles a query may have to look up: bounds the span of tile coordinates.
constexpr int64_t kMostTileSpan = int64_t(1) << 16;

// Returns false in every case, so a check can report and leave in one statement. A null `why`
// drops the text.
bool Fail(std::string* why, const std::string& what) {
    if (why) *why = what;
    return false;
}

// Reads fixed-size values off the front of a byte range, never past its end.
struct Reader {
    std::span<const unsigned char> bytes;
    size_t at = 0;
    template <class T> bool Get(T& v) {
        // `at` never passes the end, so the subtraction cannot wrap. Comparing what is left,
        // rather than adding to `at`, also keeps a huge size from overflowing in Take.
        if (bytes.size() - at < sizeof v) return false;
        // Copied because a value may start at any byte, not only at one aligned for its type. T
        // may be an array: the magic and the origin are read whole this way.
        std::memcpy(&v, bytes.data() + at, sizeof v);
        at += sizeof v;
        return true;
    }
    bool Take(size_t n, std::span<const unsigned char>& out) {
        if (bytes.size() - at < n) return false;
        out = bytes.subspan(at, n);
        at += n;
        return true;
    }
};

template <class T> void Put(std::vector<unsigned char>& out, const T& v) {
    const auto* b = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), b, b + sizeof v);
}

// Has no bounds check of its own: the caller must know that offset plus the size of T lies inside
// `data`. CheckTile makes sure of it with the header size test and then the layout test.
template <class T> T At(std::span<const unsigned char> data, int64_t offset) {
    T v;
    std::memcpy(&v, data.data() + offset, sizeof v);
    return v;
}

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
int64_t Align4(int64_t n) {
    return (n + 3) & ~int64_t(3);
}

bool Within(float v, float lo, float hi) {
    return v >= lo && v <= hi; // false for NaN
}

// Sections of a tile's data in the order the library lays them out.
struct TileLayout {
    int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMesh, end;
};
// Gives the byte offset of each section, with `end` as the size the whole tile must have. The
// counts must be known to be non-negative. With 5 vertices, for example, the polygons start 60
// bytes after the vertices.
TileLayout LayoutOf(const dtMeshHeader& h) {
    TileLayout l{};
    l.verts = Align4(sizeof(dtMeshHeader));
    l.polys = l.verts + Align4(int64_t(sizeof(float)) * 3 * h.vertCount);
    l.links = l.polys + Align4(int64_t(sizeof(dtPoly)) * h.polyCount);
    l.detailMeshes = l.links + Align4(int64_t(sizeof(dtLink)) * h.maxLinkCount);
    l.detailVerts = l.detailMeshes + Align4(int64_t(sizeof(dtPolyDetail)) * h.detailMeshCount);
    l.detailTris = l.detailVerts + Align4(int64_t(sizeof(float)) * 3 * h.detailVertCount);
    l.bvTree = l.detailTris + Align4(int64_t(4) * h.detailTriCount);
    l.offMesh = l.bvTree + Align4(int64_t(sizeof(dtBVNode)) * h.bvNodeCount);
    l.end = l.offMesh + Align4(int64_t(sizeof(dtOffMeshConnection)) * h.offMeshConCount);
    return l;
}

// One tile as the library will read it: sizes from its counts, every index
// inside its arrays, every vertex inside the tile's box. The bake makes only
// ground polygons with detail meshes and no off-mesh links.
bool CheckTile(std::span<const unsigned char> data, const NavMeshTiles& t, std::string* why) {
    if (data.size() < sizeof(dtMeshHeader)) return Fail(why, "a tile shorter than its header");
    const auto h = At<dtMeshHeader>(data, 0);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION)
        return Fail(why, "a tile of another format");
    constexpr int kMostCount = 1 << 20;
    // Has to come before LayoutOf: a negative count would move a section backwards, and the upper
    // bound limits the loops below.
    for (int n : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                  h.detailTriCount, h.bvNodeCount})
        if (n < 0 || n > kMostCount) return Fail(why, "a tile count out of range");
    // At least one link is required because the library, when it adds a tile, writes the end of
    // its free list into the last link. The later loop also relies on one detail mesh for each
    // polygon.
    if (h.polyCount < 1 || h.polyCount > t.maxPolys || h.vertCount < 3 || h.maxLinkCount < 1 ||
        h.detailMeshCount != h.polyCount || h.offMeshConCount != 0 || h.offMeshBase != h.polyCount)
        return Fail(why, "tile counts that do not fit together");
    const TileLayout l = LayoutOf(h);
    // From here on, a read at an index below its count stays inside the tile.
    if (l.end != int64_t(data.size())) return Fail(why, "a tile size that its counts contradict");
    if (h.x < 0 || h.y < 0 || h.x >= (1 << kMostTileBits) || h.y >= (1 << kMostTileBits) ||
        h.layer != 0)
        return Fail(why, "a tile outside the grid");

    const float tw = t.tileWidth;
    // The box may reach one tile beyond its own cell on each side. With an origin of 0 and tiles
    // 76.8 wide, tile x = 3 must lie between 153.6 and 384. The tile's y counts along world z,
    // hence origin[2].
    const float gridLo[2] = {t.origin[0] + float(h.x - 1) * tw, t.origin[2] + float(h.y - 1) * tw};
    const float gridHi[2] = {t.origin[0] + float(h.x + 2) * tw, t.origin[2] + float(h.y + 2) * tw};
    // Each pair of tests gives low limit <= bmin <= bmax <= high limit, and a NaN in either corner
    // fails.
    if (!Within(h.bmin[0], gridLo[0], h.bmax[0]) || !Within(h.bmax[0], h.bmin[0], gridHi[0]) ||
        !Within(h.bmin[2], gridLo[1], h.bmax[2]) || !Within(h.bmax[2], h.bmin[2], gridHi[1]) ||
        !Within(h.bmin[1], -1e6f, h.bmax[1]) || !Within(h.bmax[1], h.bmin[1], 1e6f))
        return Fail(why, "a tile box outside its place in the grid");
    for (float f : {h.walkableHeight, h.walkableRadius, h.walkableClimb})
        if (!Within(f, 0.f, 1e3f)) return Fail(why, "tile agent sizes out of range");
    // Query boxes are quantised to 16 bits against the tile box.
    const float quantised =
        std::max({h.bmax[0] - h.bmin[0], h.bmax[1] - h.bmin[1], h.bmax[2] - h.bmin[2]}) *
        h.bvQuantFactor;
    // A larger product would not fit the 16-bit box coordinates: a side of 76.8 with a factor of
    // 10 gives 768, which fits. The negated comparison also turns away NaN.
    if (!(h.bvQuantFactor > 0.f) || !Within(quantised, 0.f, 65535.f))
        return Fail(why, "a tile quantisation out of range");

    constexpr float kSlack = 1.f; // metres a vertex may lie outside the tile box
    // `offset` is the byte position of three consecutive floats. Polygon vertices and detail
    // vertices share this form, so both loops use the test.
    auto vertexInside = [&](int64_t offset) {
        for (int k = 0; k < 3; ++k)
            if (!Within(At<float>(data, offset + 4 * k), h.bmin[k] - kSlack, h.bmax[k] + kSlack))
                return false;
        return true;
    };
    for (int v = 0; v < h.vertCount; ++v)
        if (!vertexInside(l.verts + int64_t(v) * 12)) return Fail(why, "a vertex outside its tile");
    for (int v = 0; v < h.detailVertCount; ++v)
        if (!vertexInside(l.detailVerts + int64_t(v) * 12))
            return Fail(why, "a detail vertex outside its tile");

    for (int p = 0; p < h.polyCount; ++p) {
        const auto poly = At<dtPoly>(data, l.polys + int64_t(p) * int64_t(sizeof(dtPoly)));
        if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3 ||
            poly.vertCount > DT_VERTS_PER_POLYGON)
            return Fail(why, "a polygon of another kind or size");
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h.vertCount) return Fail(why, "a polygon vertex out of range");
            const unsigned short n = poly.neis[k];
            // An edge's neighbour is 0 for none, a polygon index plus one inside the tile, or the
            // external flag with a side number from 0 to 7. This is why n may equal polyCount:
            // with 10 polygons, 10 names the last one.
            const bool inside = n != 0 && !(n & DT_EXT_LINK) && n <= h.polyCount;
            const bool outside = (n & DT_EXT_LINK) && (n & ~DT_EXT_LINK) < 8;
            if (n != 0 && !inside && !outside) return Fail(why, "a polygon neighbour out of range");
        }
        const auto d =
            At<dtPolyDetail>(data, l.detailMeshes + int64_t(p) * int64_t(sizeof(dtPolyDetail)));
        // The nearest point off a polygon is sought along its detail
        // triangles' edges: each polygon needs triangles with three corners.
        if (int64_t(d.vertBase) + d.vertCount > h.detailVertCount || d.triCount < 1 ||
            int64_t(d.triBase) + d.triCount > h.detailTriCount)
            return Fail(why, "a detail mesh out of range");
        for (int tri = 0; tri < d.triCount; ++tri) {
            // This `t` hides the parameter of that name. A detail triangle takes four bytes, of
            // which the first three are its corners.
            const auto* t = &data[size_t(l.detailTris + (int64_t(d.triBase) + tri) * 4)];
            for (int k = 0; k < 3; ++k)
                if (t[k] >= poly.vertCount + d.vertCount)
                    return Fail(why, "a detail triangle vertex out of range");
            if (t[0] == t[1] || t[1] == t[2] || t[2] == t[0])
                return Fail(why, "a detail triangle without three corners");
        }
    }
    for (int n = 0; n < h.bvNodeCount; ++n) {
        const auto node = At<dtBVNode>(data, l.bvTree + int64_t(n) * int64_t(sizeof(dtBVNode)));
        // A non-negative i is the polygon of a leaf; a negative one tells how many nodes to skip
        // when the box is missed.
        if (node.i >= h.polyCount || node.i < -h.bvNodeCount)
            return Fail(why, "a bounding-volume node out of range");
    }
    return true;
}
} // namespace

uint64_t NavMeshCacheFile::Checksum(std::span<const unsigned char> bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    return h;
}

std::vector<unsigned char> NavMeshCacheFile::Encode(uint64_t key, const NavMeshTiles& t) {
    std::vector<unsigned char> payload;
    Put(payload, t.origin);
    Put(payload, t.tileWidth);
    Put(payload, t.tileHeight);
    Put(payload, t.maxTiles);
    Put(payload, t.maxPolys);
    // The fields up to here and the tile count take 32 bytes. One tile of 1000 bytes adds its
    // 4-byte length and its data, so the payload is 1036 bytes and the file 1068. Decode reads in
    // this same order.
    Put(payload, uint32_t(t.tiles.size()));
    for (const auto& tile : t.tiles) {
        Put(payload, uint32_t(tile.size()));
        payload.insert(payload.end(), tile.begin(), tile.end());
    }
    return Seal(key, payload);
}

std::vector<unsigned char> NavMeshCacheFile::Seal(uint64_t key,
                                                  std::span<const unsigned char> payload) {
    std::vector<unsigned char> file(kMagic, kMagic + 4);
    // The header fields must keep the order in which Decode reads them, and together fill
    // kHeaderSize.
    Put(file, kFormat);
    Put(file, uint64_t(payload.size()));
    Put(file, Checksum(payload));
    Put(file, key);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

bool NavMeshCacheFile::CheckTiles(const NavMeshTiles& t, const NavMeshBuildSettings& s,
                                  std::string* why) {
    const float tileWorld = float(s.tileSize) * s.cellSize;
    for (float f : t.origin)
        if (!Within(f, -1e7f, 1e7f)) return Fail(why, "an origin out of range");
    // An exact comparison: the stored size must be the very float this product gives, 76.8 for 128
    // cells of 0.6.
    if (t.tileWidth != tileWorld || t.tileHeight != tileWorld)
        return Fail(why, "a tile size other than the settings'");
    int tileBits = -1;
    // Finds the exponent when maxTiles is a power of two, and leaves -1 otherwise. 64 tiles give 6
    // bits, which leaves 16 for polygons, so maxPolys must be 65536.
    for (int b = 0; b <= kMostTileBits; ++b)
        if (t.maxTiles == 1 << b) tileBits = b;
    if (tileBits < 0 || t.maxPolys != 1 << (kReferenceBits - tileBits))
        return Fail(why, "mesh limits the bake never makes");
    if (t.tiles.size() > size_t(t.maxTiles)) return Fail(why, "more tiles than the mesh holds");
    // Starts beyond both ends of the valid coordinates, so the first tile sets all four values.
    int lo[2] = {1 << kMostTileBits, 1 << kMostTileBits}, hi[2] = {-1, -1};
    for (const auto& tile : t.tiles) {
        // CheckTile relies on the origin, tile size and polygon limit tested above, and the header
        // read after it relies on its size test.
        if (!CheckTile(tile, t, why)) return false;
        const auto h = At<dtMeshHeader>(tile, 0);
        lo[0] = std::min(lo[0], h.x), hi[0] = std::max(hi[0], h.x);
        lo[1] = std::min(lo[1], h.y), hi[1] = std::max(hi[1], h.y);
    }
    // The area counts, not the number of tiles: two tiles at (0, 0) and (299, 299) span 300 x 300
    // = 90000 cells and are refused.
    if (!t.tiles.empty() && int64_t(hi[0] - lo[0] + 1) * (hi[1] - lo[1] + 1) > kMostTileSpan)
        return Fail(why, "tiles spread over too wide a grid");
    return true;
}

std::shared_ptr<const NavMeshTiles> NavMeshCacheFile::Decode(std::span<const unsigned char> file,
                                                             uint64_t key,
                                                             const NavMeshBuildSettings& s,
                                                             std::string* why) {
    auto fail = [why](const char* what) {
        Fail(why, what);
        return std::shared_ptr<const NavMeshTiles>();
    };
    Reader head{file};
    char magic[4];
    uint32_t format = 0;
    uint64_t size = 0, checksum = 0, stored = 0;
    if (!head.Get(magic) || !head.Get(format) || !head.Get(size) || !head.Get(checksum) ||
        !head.Get(stored))
        return fail("cut short in its header");
    if (std::memcmp(magic, kMagic, 4) != 0) return fail("not a surface cache");
    if (format != kFormat) return fail("of another format version");
    if (stored != key) return fail("baked from other inputs");
    // Cannot wrap, since the reads above have already taken kHeaderSize bytes from the file.
    if (size != file.size() - kHeaderSize) return fail("of the wrong length");
    const auto payload = file.subspan(kHeaderSize);
    if (Checksum(payload) != checksum) return fail("damaged (checksum)");

    Reader in{payload};
    auto t = std::make_shared<NavMeshTiles>();
    uint32_t count = 0;
    if (!in.Get(t->origin) || !in.Get(t->tileWidth) || !in.Get(t->tileHeight) ||
        !in.Get(t->maxTiles) || !in.Get(t->maxPolys) || !in.Get(count))
        return fail("cut short in its mesh parameters");
    // Tested before the resize, so a wrong count cannot ask for a huge allocation.
    if (count > uint32_t(1) << kMostTileBits) return fail("a tile count out of range");
    t->tiles.resize(count);
    for (auto& tile : t->tiles) {
        uint32_t bytes = 0;
        std::span<const unsigned char> data;
        if (!in.Get(bytes) || !in.Take(bytes, data)) return fail("cut short in a tile");
        tile.assign(data.begin(), data.end());
    }
    if (in.at != payload.size()) return fail("followed by stray bytes");
    if (!CheckTiles(*t, s, why)) return nullptr;
    return t;
}
