// Shortest distances from one node without predecessors, by a bucket queue:
// nodes wait in the bucket of their distance's whole part, and buckets are
// settled in increasing order. Used where only distances are asked for (base
// distances, influence, clustering), which is most fields of an analysis.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

/// Reusable buckets of the searches.
struct DistanceSearch {
    /// Bucket b % 4 holds the (key, node) entries with b <= key < b + 1;
    /// entries left behind by a later, shorter key are skipped.
    std::vector<std::pair<float, int32_t>> buckets[4];

    /// Distances from `source` over a layer's flat neighbour table (16 slots
    /// per node), written into `distance`, which must hold kUnreachable for
    /// every node the search may reach. Each node reached is appended to
    /// `touched` when given. Every node whose shortest distance is below
    /// `limit` gets exactly the value the exact field gives; the others hold
    /// a value of at least `limit` or kUnreachable.
    ///
    /// Why this is exact:
    /// - Every step costs at least 1, and for a key k in bucket b,
    ///   fl(k + step) >= b + 1 (b + 1 is a whole float, rounding never
    ///   passes one). So a node settled from bucket b only ever lands in a
    ///   later bucket, and when bucket b is taken up, each node in it already
    ///   has its final distance, whatever order the bucket is read in. Steps
    ///   cost at most sqrt 5 < 3, so four buckets in turn are enough.
    /// - A node's distance is the least fl(distance of a neighbour + step)
    ///   over the neighbours settled before it, and float addition of a
    ///   positive step never decreases as its operand grows, so every order
    ///   that settles nodes by non-decreasing distance gives the same values
    ///   as the exact field. Only which of several equally short paths is
    ///   kept (the predecessor) depends on the order, and this search keeps none.
    ///
    /// With `targets`, the search may stop as soon as every target has its
    /// final distance (a node is final once the bucket after its own is
    /// reached); other nodes may then be left short of theirs.
    void run(const int32_t* neighbourTable, float* distance, std::vector<int32_t>* touched, int32_t source,
             float limit, const std::vector<int32_t>* targets = nullptr);
};
