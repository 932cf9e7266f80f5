#pragma once
// Request bodies and answers. Ordered so answers keep the key order they are built in.
#include <nlohmann/json.hpp>

namespace demo {
using Json = nlohmann::ordered_json;
}
