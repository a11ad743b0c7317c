#pragma once
// Static mesh renderers merged into one world-space mesh per material and
// shadow setting for each square cell of the ground, so a city of thousands
// of fixed objects costs a few draws per visible cell. A cell is rebuilt the
// next time the pieces are asked for after one of its renderers is added or
// removed (enabled, disabled or destroyed); a renderer lands in the cell of
// its position at that moment. Renderers are trusted to keep their
// transform, mesh and materials from then on.
#include "platform/render/MeshData.h"
#include "platform/render/RenderTypes.h"

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pr {

class MaterialAsset;
class MeshRenderer;
enum class PrimitiveType;

// Where merged meshes go: the GPU in the game, a recorder in tests.
class MeshUploader {
public:
    virtual ~MeshUploader() = default;
    virtual MeshHandle upload(const MeshData& mesh) = 0;
    virtual void release(MeshHandle mesh) = 0;
};

class StaticBatches {
public:
    static constexpr float kCellSize = 40.0f; // metres on x and z

    StaticBatches() = default;
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    void add(const MeshRenderer* renderer);
    void remove(const MeshRenderer* renderer);

    // Rebuilds the changed cells through `gpu` and appends every piece.
    void appendTo(std::vector<DrawItem>& items, MeshUploader& gpu);
    // Gives every piece back to `gpu`; the next appendTo builds them anew.
    void release(MeshUploader& gpu);

    int pieceCount() const;

private:
    using CellKey = std::pair<int, int>;
    struct Piece {
        MeshHandle mesh;
        Material material;
        bool castsShadows;
        bool receivesShadows;
    };
    struct Cell {
        std::vector<const MeshRenderer*> members;
        std::vector<Piece> pieces;
        bool dirty = true;
    };

    static CellKey cellOf(const MeshRenderer& renderer);
    void place(const MeshRenderer* renderer);
    void rebuild(Cell& cell, MeshUploader& gpu);
    const MeshData* meshOf(const MeshRenderer& renderer, MeshData& hull);

    std::vector<const MeshRenderer*> pending_; // added, not yet in a cell
    std::unordered_map<const MeshRenderer*, CellKey> placed_;
    std::map<CellKey, Cell> cells_;
    std::map<PrimitiveType, MeshData> primitives_;
};

} // namespace pr
