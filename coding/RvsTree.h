#pragma once
// The relative value scale as the RVS picker shows it: a root, the sections
// of the scale (a section may hang under another) and the codes under their
// sections; and the points of a code.
//
// Keys: the root is "_0"; a section keeps its own key (sections' keys begin
// with "_"); a code node is "|" + the code + its section's key, so that a
// code listed under two sections is two nodes. The code of a key is the part
// before its first "_" with every "|" removed (a key without "_" is its own
// code); for a code node that is the code itself.
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace cd::coding {

inline constexpr char kRvsRootKey[] = "_0";
inline constexpr char kRvsRootText[] = "Relative Value Service";

struct RvsNode {
    QString key;
    QString parentKey; // empty for the root
    QString text;
    bool isCode() const { return key.startsWith(u'|'); }
};

QString rvsCodeKey(const QString &code, const QString &sectionKey);
// GetKeyCode.
QString rvsKeyCode(const QString &key);
// Whether a node is the one a description search returned: its code is the
// key found, or it is the section of that key.
bool rvsKeyMatches(const QString &nodeKey, const QString &found);

struct RvsTree {
    std::vector<RvsNode> nodes; // the root first, every parent before its children
    // Rows left out, one line each: a parent not in the tree (yet), a key
    // already used, or no description.
    QStringList skipped;
};

// The tree from the rows of "Med_ListRVSTree 1" (sections) and
// "Med_ListRVSTree 2" (codes), columns Parent_Key, Node_Key, Description.
RvsTree buildRvsTree(const db::Recordset &sections, const db::Recordset &codes);
RvsTree loadRvsTree(db::Database &db);

// The points of a code: its new unit value when set, else its unit value;
// nothing when the scale has no row for it or neither value is set.
std::optional<double> rvsPoints(db::Database &db, const QString &code);
// The points as the picker shows them: a whole number, a half away from
// zero, no separators; nothing for 0 or for no points.
QString rvsPointsText(const std::optional<double> &points);

// The position of the first node (in tree order) that matches the key a
// search found; nothing when none does.
std::optional<int> findRvsNode(const std::vector<RvsNode> &nodes, const QString &found);

} // namespace cd::coding
