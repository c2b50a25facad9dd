#pragma once

class OvTruss;

/// Keeps a truss's faces and named sets consistent with its node and link arrays when an editor
/// removes nodes or links: entries that name a removed element are dropped (a face with its three
/// per-face values, and its entries in the face sets) and higher indices move down with the arrays.
namespace truss_references {

/// Node `node` was removed (the nodes after it moved down by one): faces that use it and its
/// node-set entries are dropped, higher node indices in faces and node sets decrease by one.
void RemoveNode(OvTruss& truss, int node);

/// Link `link` was removed: its link-set entries are dropped and higher ones decrease by one.
void RemoveLink(OvTruss& truss, int link);

/// The truss now holds only `nodeCount` nodes and `linkCount` links: faces using a node at or beyond
/// the count and set entries at or beyond the counts are dropped.
void KeepWithin(OvTruss& truss, int nodeCount, int linkCount);

}  // namespace truss_references
