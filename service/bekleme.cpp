#include "service/bekleme.h"

#include <exception>

namespace bekleme {

QCoro::Task<> sessiz(QCoro::Task<> eylem) {
    try {
        co_await std::move(eylem);
    } catch (const std::exception&) {
        // The screen stays as it was; its reload action is the way out.
    }
}

}  // namespace bekleme
