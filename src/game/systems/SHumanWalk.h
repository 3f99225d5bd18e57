#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scheduler.h"

namespace Aeon {
class Transform;
}

namespace Tessel::Aeonfold::Components {
class HumanMovement;
}

namespace Tessel::Aeonfold::Systems {

// Walks every human that has started moving, in one pass over their walking state kept side by side, instead of a
// callback and a dozen pointer hops per human and frame. A human's movement owns the trip (its path, its speeds,
// its events); this keeps what each frame's step reads and writes: where the human stands, the waypoint it walks
// to, the way it has left, its speed and its flags, and each civilization's road, on which the humans keep their
// distance. The step writes a figure's place only when it moved.
//
// The steps run where the humans' own every-frame callbacks would run: humans set walking in one go (all of a
// saved game's humans at start, one bought human) share one every-frame callback, in the order they started
// walking, and a human that starts later walks after all earlier ones, behind whatever every-frame work was
// subscribed in between. So a delivery lands before or after the booster's countdown exactly as it always did.
class SHumanWalk {
public:
    static constexpr uint32_t None = UINT32_MAX;

    // World space to a figure's parent's space. The house and everything above a human stand still, so the map is
    // taken once when the walk starts, and a step costs a few multiplications instead of a walk up the hierarchy.
    struct ParentMap {
        Aeon::Vec3 origin{}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
        Aeon::Vec3 Apply(Aeon::Vec3 w) const { return origin + x * w.x + y * w.y + z * w.z; }
    };

    // One human's walking state. While the human is not walking its movement keeps it; while it walks, it lives
    // here and only here.
    struct Walker {
        // What a step reads and writes first, then what only a turn or an event touches. The waypoint walked to
        // and the path's length beyond it are kept here: the path itself lies elsewhere, and reading it every
        // frame would cost a miss of the cache per human.
        Aeon::Vec3 position{};
        Aeon::Vec3 target{};
        float lengthFromTarget = 0;
        bool hasTarget = false;
        int waypointIndex = 0;
        float speed = 0;
        float stormSlow = 1;
        float remaining = 0;
        float spacing = 0;
        uint32_t road = None;
        uint32_t roadSlot = 0;
        bool doMove = true;
        bool pathPassed = false;
        bool slowedByStorm = false;
        bool entering = false;
        bool removed = false;
        uint32_t batch = 0;
        float enterTime = 0;
        float enterDuration = 0;
        ParentMap toParent;
        const Aeon::Vec3* path = nullptr; // the movement's path and the length from each point to the last
        const float* lengthFrom = nullptr;
        int pathCount = 0;
        Aeon::Transform* transform = nullptr;
        Components::HumanMovement* movement = nullptr;
    };

    // The walk of every human of the process: humans of different frame loops never share a callback.
    static SHumanWalk& Main();

    // Starts stepping a walker, from the scheduler's next pass over its every-frame work; returns its slot. A road
    // slot it brings along (a human that starts over while out on its road) stays taken.
    uint32_t Add(const Walker& walker, Aeon::Scheduler& scheduler);
    // Stops stepping it and hands its state back; it leaves its road unless `keepRoad`. Safe during a step.
    Walker Remove(uint32_t slot, bool keepRoad = false);
    Walker& At(uint32_t slot) { return _walkers[slot]; }
    const Walker& At(uint32_t slot) const { return _walkers[slot]; }
    size_t Count() const { return _walkers.size() - _removedCount; }

    // The road is the civilization's (`key`): the walker keeps its distance to the human ahead on it from now on.
    void JoinRoad(uint32_t slot, const void* key);
    void LeaveRoad(uint32_t slot);
    // Turns the walker to the waypoint `index` of its path.
    static void SetWaypoint(Walker& walker, int index);
    // Places the walker at a world position whose way on to the current waypoint is known.
    void Place(Walker& walker, Aeon::Vec3 world, float toWaypoint);
    // The way left from where the walker stands, first waypoint included, brought up to date.
    void RefreshRemaining(Walker& walker);

    // How far the walker may go this frame without closing in on the human ahead of it on its road.
    float RoomAhead(const Walker& walker) const;

private:
    struct Batch {
        uint32_t key;
        Aeon::Scheduler* scheduler;
        Aeon::Scheduler::Id every;
        int createdFrame;
        int ranFrame;
        uint32_t begin;
        uint32_t count;
    };
    // A civilization's road. The human ahead of a walker is the one with the least way left beyond the walker's,
    // an equal way going to the one that set off first; the road keeps its walkers in that order (nobody overtakes
    // on it, so a step moves a walker in the order rarely, and then by a place or two), and the one ahead of each
    // walker is simply the one before it.
    struct Road {
        const void* key = nullptr;
        // By road slot, the order in which the walkers set off: the way each has left.
        std::vector<float> remaining;
        // Road slots from the least way left to the most, and each slot's place in that order.
        std::vector<uint32_t> order;
        std::vector<uint32_t> rank;

        bool Before(uint32_t a, uint32_t b) const {
            return remaining[a] < remaining[b] || (remaining[a] == remaining[b] && a < b);
        }
        // A walker's way left changed: it keeps its place unless it passed a neighbour in the order.
        void Set(uint32_t slot, float value) {
            remaining[slot] = value;
            const uint32_t place = rank[slot];
            const bool afterPrevious = place == 0 || !Before(slot, order[place - 1]);
            const bool beforeNext = place + 1 >= order.size() || !Before(order[place + 1], slot);
            if (!afterPrevious || !beforeNext) Reorder(slot);
        }
        void Reorder(uint32_t slot);
        uint32_t Join(float value);
        void Leave(uint32_t slot);
        bool Empty() const { return remaining.empty(); }
    };

    void PlaceWalker(Walker& walker, Aeon::Vec3 world, float toWaypoint);
    void RunBatch(uint32_t key);
    void Step(uint32_t index, float deltaTime);
    // Drops the walkers removed while steps ran, and the callbacks of batches left empty.
    void Compact();
    void RecountBatches();

    std::vector<Walker> _walkers;
    std::vector<Batch> _batches;
    std::vector<Road> _roads;
    uint32_t _nextBatch = 1;
    size_t _nextBatchHint = 0;
    int _running = 0;
    size_t _removedCount = 0;
};

} // namespace Tessel::Aeonfold::Systems
