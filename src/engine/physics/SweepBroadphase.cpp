#include "engine/physics/SweepBroadphase.h"

#include <algorithm>

namespace ts {

namespace {

// How far a moving body's fat box reaches past its bounds. Bullet's tree broadphase grows its boxes
// by as much, and as here only for a body that stays near its box: a crowd keeps the pairs it had there.
constexpr btScalar kMargin = 0.05f;
// The sweep turns to another axis only once the crowd spreads clearly further along it: each turn
// costs a full sort.
constexpr btScalar kAxisHysteresis = 1.5f;
// Up to this many pieces of static geometry moved in a step are each checked against every moving body.
constexpr int kFewStatics = 8;
// Width of the strips across the crowd's second-widest spread, a few bodies wide, and the most strips.
constexpr btScalar kStripWidth = 1.0f;
constexpr int kMaxStrips = 64;
// Below this many moving bodies one sweep over them all is as quick.
constexpr size_t kFewForStrips = 64;

btDbvtVolume Nothing() {
    return btDbvtVolume::FromMM(btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT),
                                btVector3(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT));
}

bool IsStatic(const void* userPtr) {
    auto* object = static_cast<const btCollisionObject*>(userPtr);
    return object && object->isStaticObject() && !object->isKinematicObject();
}

// Hands each leaf of the static tree a query reaches to Bullet's callback.
template <typename Callback>
struct LeafVisitor : btDbvt::ICollide {
    Callback* callback;
    explicit LeafVisitor(Callback& c) : callback(&c) {}
    void Process(const btDbvtNode* leaf) override { callback->process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

template <typename T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::find(v.begin(), v.end(), x));
}

}  // namespace

struct SweepBroadphase::Proxy : btBroadphaseProxy {
    btDbvtVolume fat;                // pairs are kept while two of these overlap
    btDbvtVolume last;               // fat as the last pass saw it: overlaps then are in the cache already
    btDbvtNode* leaf = nullptr;      // static geometry: its leaf in the tree
    int slot = -1;                   // moving body: its place in moving_
    bool moved = false;              // fat changed since the last pass
    bool isStatic() const { return leaf != nullptr; }
};

SweepBroadphase::Proxy& SweepBroadphase::Of(btBroadphaseProxy* p) { return *static_cast<Proxy*>(p); }

SweepBroadphase::SweepBroadphase(bool strips)
    : pairs_(std::make_unique<btHashedOverlappingPairCache>()), strips_(strips) {}

SweepBroadphase::~SweepBroadphase() {
    for (Proxy* p : moving_) delete p;
    struct Deleter : btDbvt::ICollide {
        void Process(const btDbvtNode* leaf) override { delete static_cast<Proxy*>(leaf->data); }
    } deleter;
    if (statics_.m_root) btDbvt::enumLeaves(statics_.m_root, deleter);
}

btBroadphaseProxy* SweepBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher*) {
    auto* p = new Proxy();
    p->m_clientObject = userPtr;
    p->m_collisionFilterGroup = collisionFilterGroup;
    p->m_collisionFilterMask = collisionFilterMask;
    p->m_aabbMin = aabbMin;
    p->m_aabbMax = aabbMax;
    p->m_uniqueId = ++nextId_;
    (void)shapeType;
    p->last = Nothing();
    p->fat = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (IsStatic(userPtr)) {
        p->leaf = statics_.insert(p->fat, p);
        ++staticsToOptimize_;
    } else {
        p->fat.Expand(btVector3(kMargin, kMargin, kMargin));
        p->slot = static_cast<int>(moving_.size());
        moving_.push_back(p);
        sorted_.push_back(p);
    }
    MarkMoved(*p);
    return p;
}

void SweepBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    Proxy& p = Of(proxy);
    if (p.isStatic()) {
        statics_.remove(p.leaf);
    } else {
        Proxy* lastOne = moving_.back();
        moving_[p.slot] = lastOne;
        lastOne->slot = p.slot;
        moving_.pop_back();
        EraseValue(sorted_, &p);
    }
    if (p.moved) EraseValue(moved_, &p);
    pairs_->removeOverlappingPairsContainingProxy(&p, dispatcher);
    delete &p;
}

void SweepBroadphase::MarkMoved(Proxy& p) {
    if (p.moved) return;
    p.moved = true;
    moved_.push_back(&p);
}

void SweepBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher*) {
    Proxy& p = Of(proxy);
    p.m_aabbMin = aabbMin;
    p.m_aabbMax = aabbMax;
    btDbvtVolume box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    if (p.isStatic()) {
        if (!NotEqual(box, p.fat)) return;
        p.fat = box;
        statics_.update(p.leaf, box);
        MarkMoved(p);
        return;
    }
    if (p.fat.Contain(box)) return;
    // A body that jumped clear of its fat box moves too fast for a margin to spare it a regrowth next
    // step; its plain bounds pair it with fewer bodies it cannot touch.
    if (Intersect(p.fat, box)) box.Expand(btVector3(kMargin, kMargin, kMargin));
    p.fat = box;
    MarkMoved(p);
}

void SweepBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void SweepBroadphase::Propose(Proxy& a, Proxy& b) { pairs_->addOverlappingPair(&a, &b); }

void SweepBroadphase::PairWithStatics(Proxy& moving, bool withMovedStatics) {
    struct Collector : btDbvt::ICollide {
        SweepBroadphase* self;
        Proxy* moving;
        bool withMovedStatics;
        void Process(const btDbvtNode* leaf) override {
            Proxy& fixed = *static_cast<Proxy*>(leaf->data);
            if (fixed.moved && !withMovedStatics) return;  // PairMovedStatic pairs it with every moving body
            if (Intersect(moving->last, fixed.last)) return;
            self->Propose(*moving, fixed);
        }
    } collector;
    collector.self = this;
    collector.moving = &moving;
    collector.withMovedStatics = withMovedStatics;
    statics_.collideTV(statics_.m_root, moving.fat, collector);
}

void SweepBroadphase::PairMovedStatic(Proxy& fixed) {
    for (Proxy* m : moving_)
        if (Intersect(fixed.fat, m->fat) && !Intersect(fixed.last, m->last)) Propose(fixed, *m);
}

void SweepBroadphase::PairMovedWithStatics() {
    int movedStatics = 0;
    for (const Proxy* p : moved_) movedStatics += p->isStatic();
    if (movedStatics <= kFewStatics) {
        for (Proxy* p : moved_)
            if (p->isStatic()) PairMovedStatic(*p);
            else PairWithStatics(*p, false);
        return;
    }
    // A batch of new static geometry (a tunnel built, everything entering again after a fresh start):
    // one look into the tree per moving body instead of a walk over them all per piece.
    for (Proxy* m : moving_) PairWithStatics(*m, true);
}

void SweepBroadphase::SortAlongAxis() {
    // The axis along which the crowd spreads furthest keeps the fewest boxes overlapping in the sweep.
    btVector3 sum(0, 0, 0), sumSq(0, 0, 0);
    for (const Proxy* p : moving_) {
        btVector3 c = p->fat.Center();
        sum += c;
        sumSq += c * c;
    }
    btScalar n = static_cast<btScalar>(moving_.size());
    btVector3 spread = sumSq - sum * sum / n;
    int widest = spread.maxAxis();
    if (widest != axis_ && spread[widest] > spread[axis_] * kAxisHysteresis) {
        axis_ = widest;
        std::sort(sorted_.begin(), sorted_.end(), [a = axis_](const Proxy* x, const Proxy* y) {
            btScalar kx = x->fat.Mins()[a], ky = y->fat.Mins()[a];
            return kx != ky ? kx < ky : x->m_uniqueId < y->m_uniqueId;
        });
        return;
    }
    // From one step to the next a crowd barely reorders: insertion sort moves each box a few places.
    for (size_t i = 1; i < sorted_.size(); ++i) {
        Proxy* p = sorted_[i];
        btScalar key = p->fat.Mins()[axis_];
        size_t j = i;
        for (; j > 0 && sorted_[j - 1]->fat.Mins()[axis_] > key; --j) sorted_[j] = sorted_[j - 1];
        sorted_[j] = p;
    }
}

void SweepBroadphase::PairMovingWithEachOther() {
    if (strips_ && sorted_.size() >= kFewForStrips && FillStrips()) SweepStrips();
    else SweepAll();
}

void SweepBroadphase::SweepAll() {
    const size_t n = sorted_.size();
    for (size_t i = 0; i < n; ++i) {
        Proxy& a = *sorted_[i];
        const btScalar reach = a.fat.Maxs()[axis_];
        for (size_t j = i + 1; j < n && sorted_[j]->fat.Mins()[axis_] <= reach; ++j) {
            Proxy& b = *sorted_[j];
            if (!a.moved && !b.moved) continue;
            if (Intersect(a.fat, b.fat) && !Intersect(a.last, b.last)) Propose(a, b);
        }
    }
}

bool SweepBroadphase::FillStrips() {
    const size_t n = sorted_.size();
    const int axes[3] = {axis_, (axis_ + 1) % 3, (axis_ + 2) % 3};
    btScalar low[3] = {0, BT_LARGE_FLOAT, BT_LARGE_FLOAT}, high[3] = {0, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    spans_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Proxy& p = *sorted_[i];
        Span& s = spans_[i];
        for (int k = 0; k < 3; ++k) {
            s.lo[k] = p.fat.Mins()[axes[k]];
            s.hi[k] = p.fat.Maxs()[axes[k]];
            // Bounds that are not numbers: the plain sweep copes with whatever they are.
            if (!(s.lo[k] <= s.hi[k])) return false;
        }
        s.moved = p.moved;
        for (int k = 1; k < 3; ++k) {
            low[k] = btMin(low[k], s.lo[k]);
            high[k] = btMax(high[k], s.hi[k]);
        }
    }
    // Strips across the wider of the other two spreads.
    const int across = high[2] - low[2] > high[1] - low[1] ? 2 : 1;
    const btScalar from = low[across];
    if (!(high[across] - from < kStripWidth * 1e6f)) return false;
    const int strips = btMax(1, btMin(kMaxStrips, static_cast<int>((high[across] - from) / kStripWidth) + 1));
    // The strip of a coordinate grows with it, so two boxes that overlap across share the strip where the
    // later of their low ends lies, and are tested in that strip only.
    auto stripOf = [&](btScalar x) { return btMin(strips - 1, static_cast<int>((x - from) * (1 / kStripWidth))); };
    stripStart_.assign(static_cast<size_t>(strips) + 1, 0);
    for (Span& s : spans_) {
        s.firstStrip = stripOf(s.lo[across]);
        s.lastStrip = stripOf(s.hi[across]);
        for (int k = s.firstStrip; k <= s.lastStrip; ++k) ++stripStart_[static_cast<size_t>(k) + 1];
    }
    for (int k = 0; k < strips; ++k) stripStart_[static_cast<size_t>(k) + 1] += stripStart_[static_cast<size_t>(k)];
    stripMembers_.resize(static_cast<size_t>(stripStart_.back()));
    fillAt_.assign(stripStart_.begin(), stripStart_.end() - 1);
    for (size_t i = 0; i < n; ++i)
        for (int k = spans_[i].firstStrip; k <= spans_[i].lastStrip; ++k)
            stripMembers_[static_cast<size_t>(fillAt_[static_cast<size_t>(k)]++)] = static_cast<int>(i);
    return true;
}

void SweepBroadphase::SweepStrips() {
    begun_.clear();
    touching_.resize(sorted_.size());
    const int strips = static_cast<int>(stripStart_.size()) - 1;
    const int* member = stripMembers_.data();
    for (int strip = 0; strip < strips; ++strip) {
        const int first = stripStart_[static_cast<size_t>(strip)], end = stripStart_[static_cast<size_t>(strip) + 1];
        for (int m = first; m < end; ++m) {
            const int i = member[m];
            const Span& a = spans_[static_cast<size_t>(i)];
            // Whether the boxes overlap is no better than a coin toss: the places of those that do are
            // written down without a branch on it, and only they are looked at further.
            int touching = 0;
            for (int l = m + 1; l < end; ++l) {
                const int j = member[l];
                const Span& b = spans_[static_cast<size_t>(j)];
                if (!(b.lo[0] <= a.hi[0])) break;
                // The comparisons Intersect makes; a pair is tested in the strip where the later of its
                // low ends across lies.
                bool apart = (b.hi[1] < a.lo[1]) | (a.hi[1] < b.lo[1]) | (b.hi[2] < a.lo[2]) | (a.hi[2] < b.lo[2]);
                bool keep = (!apart) & (a.moved | b.moved) & (btMax(a.firstStrip, b.firstStrip) == strip);
                touching_[static_cast<size_t>(touching)] = j;
                touching += keep;
            }
            const Proxy& pa = *sorted_[static_cast<size_t>(i)];
            for (int t = 0; t < touching; ++t) {
                const int j = touching_[static_cast<size_t>(t)];
                if (!Intersect(pa.last, sorted_[static_cast<size_t>(j)]->last)) begun_.emplace_back(i, j);
            }
        }
    }
    // In the order one sweep over them all would find them.
    std::sort(begun_.begin(), begun_.end());
    for (const auto& [i, j] : begun_) Propose(*sorted_[static_cast<size_t>(i)], *sorted_[static_cast<size_t>(j)]);
}

void SweepBroadphase::DropEndedPairs(btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = pairs_->getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        Proxy& a = Of(pairs[i].m_pProxy0);
        Proxy& b = Of(pairs[i].m_pProxy1);
        if ((a.moved || b.moved) && !Intersect(a.fat, b.fat)) {
            // The cache moves its last pair into this place: look at the same index again.
            pairs_->removeOverlappingPair(&a, &b, dispatcher);
            continue;
        }
        ++i;
    }
}

void SweepBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    if (staticsToOptimize_ > 0) {
        // Tidy the tree after a batch of new static geometry (a tunnel, a field of pads) at once;
        // after a few a handful of re-insertions will do.
        if (staticsToOptimize_ * 8 > statics_.m_leaves) statics_.optimizeTopDown();
        else statics_.optimizeIncremental(1 + staticsToOptimize_);
        staticsToOptimize_ = 0;
    }
    if (moved_.empty()) return;
    PairMovedWithStatics();
    if (!moving_.empty()) {
        SortAlongAxis();
        PairMovingWithEachOther();
    }
    DropEndedPairs(dispatcher);
    for (Proxy* p : moved_) {
        p->last = p->fat;
        p->moved = false;
    }
    moved_.clear();
}

void SweepBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    for (Proxy* p : moving_) {
        btVector3 bounds[2] = {p->m_aabbMin - aabbMax, p->m_aabbMax - aabbMin};
        btScalar tmin = 1;
        if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, tmin, 0,
                       rayCallback.m_lambda_max))
            rayCallback.process(p);
    }
    LeafVisitor<btBroadphaseRayCallback> tester(rayCallback);
    statics_.rayTestInternal(statics_.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                             rayCallback.m_lambda_max, aabbMin, aabbMax, rayStack_, tester);
}

void SweepBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    for (Proxy* p : moving_)
        if (TestAabbAgainstAabb2(aabbMin, aabbMax, p->m_aabbMin, p->m_aabbMax)) callback.process(p);
    LeafVisitor<btBroadphaseAabbCallback> tester(callback);
    statics_.collideTV(statics_.m_root, btDbvtVolume::FromMM(aabbMin, aabbMax), tester);
}

void SweepBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    btDbvtVolume all = Nothing();
    if (statics_.m_root) all = statics_.m_root->volume;
    for (const Proxy* p : moving_) Merge(all, btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), all);
    if (!statics_.m_root && moving_.empty()) all = btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(0, 0, 0));
    aabbMin = all.Mins();
    aabbMax = all.Maxs();
}

void SweepBroadphase::resetPool(btDispatcher*) {
    if (!moving_.empty() || statics_.m_leaves > 0) return;
    statics_.clear();
    sorted_.clear();
    moved_.clear();
    staticsToOptimize_ = 0;
    axis_ = 0;
    nextId_ = 0;
}

}  // namespace ts
