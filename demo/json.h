#pragma once
// Request bodies and answers. Ordered so answers keep the key order they are built in.
#include <nlohmann/json.hpp>

namespace demo {
using Json = nlohmann::ordered_json;

// The start of every accepted answer: {"ok": true}, the action's keys follow in order.
inline Json tamam() {
    Json cevap = Json::object();
    cevap["ok"] = true;
    return cevap;
}
}  // namespace demo
