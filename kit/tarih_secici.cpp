#include "kit/tarih_secici.h"

#include "kit/ikon.h"
#include "kit/renk.h"
#include "kit/tema.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

TarihSecici::TarihSecici(const QDate& ilk, const QDate& enErken, const QDate& enGec, QWidget* ebeveyn)
    : Diyalog(u"Tarih Sec"_s, 340, ebeveyn), m_takvim(new QCalendarWidget(this)) {
    m_takvim->setAccessibleName(u"Takvim"_s);
    m_takvim->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_takvim->setMinimumHeight(260);
    // The bounds first: the calendar then keeps every selection and every page inside them.
    m_takvim->setDateRange(enErken, enGec);
    m_takvim->setSelectedDate(qBound(enErken, ilk, enGec));
    // Days of the next and previous months in grey: the till's palette draws disabled text as
    // dark as any other. No red weekends, so that a red day never looks pickable when it isn't.
    // The day grid reads its own palette.
    if (auto* gunler = m_takvim->findChild<QAbstractItemView*>(u"qt_calendar_calendarview"_s)) {
        QPalette p = gunler->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, tema::renk(renk::gri));
        gunler->setPalette(p);
    }
    for (const Qt::DayOfWeek gun : {Qt::Saturday, Qt::Sunday}) m_takvim->setWeekdayTextFormat(gun, QTextCharFormat());
    // Out-of-bounds days keep the text colour the calendar gives them: grey them by hand. A page
    // is six weeks, so only the weeks next to a bound can show them.
    QTextCharFormat soluk;
    soluk.setForeground(tema::renk(renk::gri));
    for (int i = 1; i <= 14; ++i) m_takvim->setDateTextFormat(enErken.addDays(-i), soluk);
    for (int i = 1; i <= 42; ++i) m_takvim->setDateTextFormat(enGec.addDays(i), soluk);
    // The month arrows are icon-only: the kit's icons, with names a screen reader can say.
    const struct {
        const char* ad;
        const char* ikon;
        QString ipucu;
    } oklar[] = {{"qt_calendar_prevmonth", "chevron_left", u"Onceki ay"_s},
                 {"qt_calendar_nextmonth", "chevron_right", u"Sonraki ay"_s}};
    for (const auto& ok : oklar) {
        if (auto* d = m_takvim->findChild<QToolButton*>(QLatin1String(ok.ad))) {
            d->setIcon(ikon::ikon(ok.ikon, Qt::white, 24));
            d->setIconSize({24, 24});
            tema::ipucu(d, ok.ipucu);
        }
    }
    icerik()->addWidget(m_takvim);
    connect(metinEylemi(u"Iptal"_s), &QPushButton::clicked, this, &QDialog::reject);
    connect(doluEylem(u"Tamam"_s, renk::birincil), &QPushButton::clicked, this, &QDialog::accept);
    connect(m_takvim, &QCalendarWidget::activated, this, &QDialog::accept);
    m_takvim->setFocus();
}

QDate TarihSecici::secilen() const {
    return m_takvim->selectedDate();
}

QCoro::Task<std::optional<QDate>> tarihSec(QWidget* ebeveyn, QDate ilk, QDate enErken, QDate enGec) {
    auto* secici = new TarihSecici(ilk, enErken, enGec, ebeveyn);
    QPointer<TarihSecici> s(secici);
    // Read while the picker still exists: it is deleted once closed.
    auto secilen = std::make_shared<std::optional<QDate>>();
    QObject::connect(secici, &QDialog::accepted, secici, [secilen, s] {
        if (s) *secilen = s->secilen();
    });
    const int sonuc = co_await diyalogBekle(secici);
    if (sonuc != QDialog::Accepted) co_return std::nullopt;
    co_return *secilen;
}
