#include "kit/tarih_secici.h"

#include "kit/renk.h"
#include "kit/tema.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QPushButton>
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
    // The month arrows are icon-only: give them names a screen reader can say.
    if (auto* onceki = m_takvim->findChild<QToolButton*>(u"qt_calendar_prevmonth"_s))
        tema::ipucu(onceki, u"Onceki ay"_s);
    if (auto* sonraki = m_takvim->findChild<QToolButton*>(u"qt_calendar_nextmonth"_s))
        tema::ipucu(sonraki, u"Sonraki ay"_s);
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
