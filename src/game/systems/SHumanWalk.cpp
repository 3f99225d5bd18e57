#include "game/systems/SHumanWalk.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/components/HumanMovement.h"

namespace Tessel::Aeonfold::Systems {

namespace {
// Two points closer than this are the same point (squared distance, as the engine's vector equality has it).
constexpr float SamePointSquared = 1e-10f;

// A world is some hundred units across, where a float's rounding is some millionths of a unit.
constexpr float FarFromWaypoint = 0.01f;

bool SamePoint(Aeon::Vec3 a, Aeon::Vec3 b) {
    const Aeon::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < SamePointSquared;
}

// A world holds 72 humans and eight roads; room for them all, so that the coming and going of a game does not
// allocate. A designer's bigger world only grows the lists once.
constexpr size_t WalkerCapacity = 128;
constexpr size_t RoadCapacity = 16;
constexpr size_t RoadWalkerCapacity = 16;
} // namespace

SHumanWalk& SHumanWalk::Main() {
    // Never destroyed: a human freed while the process ends still finds it.
    static SHumanWalk* walk = new SHumanWalk();
    return *walk;
}

uint32_t SHumanWalk::Add(const Walker& walker, Aeon::Scheduler& scheduler) {
    if (_walkers.capacity() < WalkerCapacity) _walkers.reserve(WalkerCapacity);
    if (_batches.capacity() < WalkerCapacity) _batches.reserve(WalkerCapacity);
    const int frame = Aeon::Time::FrameCount();
    // A human joins the newest batch only where its own callback would have come right after the batch's last
    // human's: in the same frame, on the same frame loop, before the batch has stepped, and not from inside a step.
    Batch* newest = _batches.empty() ? nullptr : &_batches.back();
    const bool joins = newest && _running == 0 && newest->scheduler == &scheduler && newest->createdFrame == frame &&
                       newest->ranFrame != frame && newest->begin + newest->count == _walkers.size();
    if (!joins) {
        const uint32_t key = _nextBatch++;
        const Aeon::Scheduler::Id every = scheduler.AddEveryUpdate([this, key] { RunBatch(key); });
        _batches.push_back({key, &scheduler, every, frame, frame - 1, static_cast<uint32_t>(_walkers.size()), 0});
        newest = &_batches.back();
    }
    const auto slot = static_cast<uint32_t>(_walkers.size());
    _walkers.push_back(walker);
    Walker& added = _walkers.back();
    added.batch = newest->key;
    added.removed = false;
    ++newest->count;
    return slot;
}

SHumanWalk::Walker SHumanWalk::Remove(uint32_t slot, bool keepRoad) {
    if (slot >= _walkers.size() || _walkers[slot].removed) return {};
    if (!keepRoad) LeaveRoad(slot);
    Walker& walker = _walkers[slot];
    walker.removed = true;
    ++_removedCount;
    Walker out = walker;
    out.removed = false;
    out.batch = 0;
    // A road slot handed on belongs to the copy alone from now on.
    walker.road = None;
    // Nothing moves under a step that is running: the list is tidied once the steps are done.
    if (_running == 0) Compact();
    return out;
}

void SHumanWalk::Compact() {
    if (_removedCount == 0) return;
    std::erase_if(_walkers, [](const Walker& w) { return w.removed; });
    _removedCount = 0;
    for (size_t i = 0; i < _walkers.size(); ++i)
        _walkers[i].movement->WalkSlotMoved(static_cast<uint32_t>(i));
    RecountBatches();
}

void SHumanWalk::RecountBatches() {
    // Walkers keep their batches' order, so each batch is one run of the list.
    size_t w = 0;
    for (Batch& batch : _batches) {
        batch.begin = static_cast<uint32_t>(w);
        batch.count = 0;
        while (w < _walkers.size() && _walkers[w].batch == batch.key) {
            ++batch.count;
            ++w;
        }
    }
    for (const Batch& batch : _batches) {
        if (batch.count == 0) batch.scheduler->RemoveEveryUpdate(batch.every);
    }
    std::erase_if(_batches, [](const Batch& b) { return b.count == 0; });
}

inline void SHumanWalk::PlaceWalker(Walker& walker, Aeon::Vec3 world, float toWaypoint) {
    walker.position = world;
    walker.remaining = walker.hasTarget ? toWaypoint + walker.lengthFromTarget : 0.0f;
    if (walker.road != None) _roads[walker.road].Set(walker.roadSlot, walker.remaining);
    // A figure that stood still keeps its place untouched, and with it the world matrices below it.
    const Aeon::Vec3 local = walker.toParent.Apply(world);
    const Aeon::Vec3 current = walker.transform->LocalPosition();
    if (local.x != current.x || local.y != current.y || local.z != current.z) walker.transform->SetLocalPosition(local);
}

void SHumanWalk::RunBatch(uint32_t key) {
    // The batches run in their order every frame: the one after the last one run is nearly always this one.
    size_t index = _nextBatchHint;
    if (index >= _batches.size() || _batches[index].key != key) {
        const auto found = std::lower_bound(_batches.begin(), _batches.end(), key,
                                            [](const Batch& b, uint32_t k) { return b.key < k; });
        if (found == _batches.end() || found->key != key) return;
        index = static_cast<size_t>(found - _batches.begin());
    }
    _nextBatchHint = index + 1;
    Batch* found = &_batches[index];
    const Aeon::TimeState& clock = Aeon::Time::State();
    found->ranFrame = static_cast<int>(clock.frameCount);
    const uint32_t begin = found->begin;
    const uint32_t end = begin + found->count;
    const float deltaTime = clock.deltaTime;
    ++_running;
    // A walker's events may start, stop or move any human: each walker is looked up again after them, and one
    // removed before its turn is skipped, as a callback taken off the frame's list would be.
    for (uint32_t i = begin; i < end; ++i) {
        if (_walkers[i].removed) continue;
        if (_walkers[i].entering) {
            try {
                _walkers[i].movement->FadeStep();
            } catch (const std::exception& e) {
                Aeon::Log::Exception(e.what());
            }
            if (_walkers[i].removed) continue;
        }
        const Walker& walker = _walkers[i];
        if (!walker.doMove || walker.pathPassed) continue;
        try {
            Step(i, deltaTime);
        } catch (const std::exception& e) {
            Aeon::Log::Exception(e.what());
        }
    }
    if (--_running == 0) Compact();
}

inline void SHumanWalk::Step(uint32_t index, float deltaTime) {
    Walker& walker = _walkers[index];
    const Aeon::Vec3 target = walker.target;
    float step = walker.speed * deltaTime;
    if (walker.slowedByStorm) step *= walker.stormSlow;
    // Mostly the road ahead is clear: a branch, not a select, so that one walker's step need not wait for the
    // way left of the one before it.
    const float room = RoomAhead(walker);
    if (room < step) [[unlikely]]
        step = room;

    const Aeon::Vec3 position = walker.position;
    const float dx = target.x - position.x;
    const float dy = target.y - position.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    float nextX = target.x;
    float nextY = target.y;
    // The way on to the waypoint is what is left of this segment: no second root for the way left.
    float toTarget = 0;
    if (length > step && length > 0) {
        nextX = position.x + dx / length * step;
        nextY = position.y + dy / length * step;
        toTarget = length - step;
    }
    const Aeon::Vec3 next{nextX, nextY, 0};
    PlaceWalker(walker, next, toTarget);
    // Still a good way off (far beyond what rounding a step can make of it), the walker cannot have arrived.
    if (toTarget > FarFromWaypoint) return;
    if (!SamePoint(next, target)) return;

    if (walker.waypointIndex < walker.pathCount - 1) {
        SetWaypoint(walker, walker.waypointIndex + 1);
        RefreshRemaining(walker);
        // Faces along the next segment: a target to the right mirrors the figure.
        walker.movement->Flip(walker.target.x <= next.x);
        return;
    }
    walker.movement->Arrive();
}

float SHumanWalk::RoomAhead(const Walker& walker) const {
    if (walker.road == None) return FLT_MAX;
    // The civilization's humans share one road once their houses' paths have joined. Measured along the way left,
    // humans still on different paths also keep apart, so they meet where the paths join in turn.
    const Road& road = _roads[walker.road];
    const uint32_t place = road.rank[walker.roadSlot];
    if (place == 0) return FLT_MAX;
    const float ahead = road.remaining[road.order[place - 1]];
    if (ahead < 0) return FLT_MAX;
    return std::max(0.0f, walker.remaining - ahead - walker.spacing);
}

void SHumanWalk::Road::Reorder(uint32_t slot) {
    uint32_t place = rank[slot];
    while (place > 0 && Before(slot, order[place - 1])) {
        order[place] = order[place - 1];
        rank[order[place]] = place;
        --place;
    }
    while (place + 1 < order.size() && Before(order[place + 1], slot)) {
        order[place] = order[place + 1];
        rank[order[place]] = place;
        ++place;
    }
    order[place] = slot;
    rank[slot] = place;
}

uint32_t SHumanWalk::Road::Join(float value) {
    const auto slot = static_cast<uint32_t>(remaining.size());
    remaining.push_back(value);
    order.push_back(slot);
    rank.push_back(slot);
    Reorder(slot);
    return slot;
}

void SHumanWalk::Road::Leave(uint32_t slot) {
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(rank[slot]));
    remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(slot));
    rank.pop_back();
    // The ones who set off later move up one slot, keeping their order among themselves.
    for (uint32_t place = 0; place < order.size(); ++place) {
        if (order[place] > slot) --order[place];
        rank[order[place]] = place;
    }
}

void SHumanWalk::Place(Walker& walker, Aeon::Vec3 world, float toWaypoint) {
    PlaceWalker(walker, world, toWaypoint);
}

void SHumanWalk::SetWaypoint(Walker& walker, int index) {
    walker.waypointIndex = index;
    walker.hasTarget = index >= 0 && index < walker.pathCount;
    walker.target = walker.hasTarget ? walker.path[index] : Aeon::Vec3{};
    walker.lengthFromTarget = walker.hasTarget ? walker.lengthFrom[index] : 0.0f;
}

void SHumanWalk::RefreshRemaining(Walker& walker) {
    walker.remaining =
        walker.hasTarget ? Aeon::Vec3::Distance(walker.position, walker.target) + walker.lengthFromTarget : 0.0f;
    if (walker.road != None) _roads[walker.road].Set(walker.roadSlot, walker.remaining);
}

void SHumanWalk::JoinRoad(uint32_t slot, const void* key) {
    Walker& walker = _walkers[slot];
    if (walker.road != None) {
        _roads[walker.road].Set(walker.roadSlot, walker.remaining);
        return;
    }
    uint32_t road = None;
    for (uint32_t r = 0; r < _roads.size() && road == None; ++r) {
        if (_roads[r].key == key) road = r;
    }
    // A road nobody walks any more is taken over: civilizations come and go with their scenes.
    for (uint32_t r = 0; r < _roads.size() && road == None; ++r) {
        if (_roads[r].Empty()) {
            _roads[r].key = key;
            road = r;
        }
    }
    if (road == None) {
        if (_roads.capacity() < RoadCapacity) _roads.reserve(RoadCapacity);
        road = static_cast<uint32_t>(_roads.size());
        _roads.emplace_back();
        Road& added = _roads.back();
        added.key = key;
        added.remaining.reserve(RoadWalkerCapacity);
        added.order.reserve(RoadWalkerCapacity);
        added.rank.reserve(RoadWalkerCapacity);
    }
    walker.road = road;
    walker.roadSlot = _roads[road].Join(walker.remaining);
}

void SHumanWalk::LeaveRoad(uint32_t slot) {
    Walker& walker = _walkers[slot];
    if (walker.road == None) return;
    const uint32_t road = walker.road;
    const uint32_t roadSlot = walker.roadSlot;
    _roads[road].Leave(roadSlot);
    walker.road = None;
    walker.roadSlot = 0;
    // The ones who set off later move up one place.
    for (Walker& other : _walkers) {
        if (other.road == road && other.roadSlot > roadSlot) --other.roadSlot;
    }
}

} // namespace Tessel::Aeonfold::Systems
