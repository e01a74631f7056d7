#pragma once
// How a component reaches the database: through the program's one shared
// connection, asked for at each use, so that a component follows the current
// user's connection after an unlock and never holds a closed one.
#include "platform/db/Database.h"

#include <functional>

namespace cd {

// Returns the open connection, or throws db::DbError when there is none.
using ConnectionSource = std::function<db::Database &()>;

} // namespace cd
