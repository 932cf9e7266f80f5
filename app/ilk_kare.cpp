#include "app/ilk_kare.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
class IlkKare : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (olay->type() == QEvent::Paint && !m_goruldu) {
            m_goruldu = true;
            // After the whole frame: the rest of this paint pass runs first.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
        return QObject::eventFilter(nesne, olay);
    }

private:
    bool m_goruldu = false;
};
}  // namespace

void ilkKaredeCik(QWidget* pencere) {
    pencere->installEventFilter(new IlkKare(pencere));
}
