#pragma once

// The till's date picker: a month calendar bounded to the earliest and the latest day it may
// offer (days outside can't be picked, nor can the calendar be moved past them), "Iptal" and
// "Tamam". Opened without a nested event loop; a double click or Enter on a day picks it at once.
#include "kit/diyalog.h"

#include <QDate>

#include <optional>

class QCalendarWidget;

class TarihSecici : public Diyalog {
    Q_OBJECT
public:
    // The initial day is brought inside the bounds.
    TarihSecici(const QDate& ilk, const QDate& enErken, const QDate& enGec, QWidget* ebeveyn);

    QCalendarWidget* takvim() const { return m_takvim; }
    QDate secilen() const;

private:
    QCalendarWidget* m_takvim;
};

// Opens the picker and waits: the picked day, or nothing when it was cancelled or closed any
// other way (or its owner went away).
QCoro::Task<std::optional<QDate>> tarihSec(QWidget* ebeveyn, QDate ilk, QDate enErken, QDate enGec);
