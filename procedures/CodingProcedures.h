#pragma once
// The statements behind the relative value scale's tree procedures, for the
// benchmark that times the tree against them.
#include <QString>

namespace cd::rvstree {

// Every section: Parent_Key, Node_Key, Description, SortOrder.
QString sectionsStatement();
// Every code with a section: Parent_Key, Node_Key, Description.
QString codesStatement();

} // namespace cd::rvstree
