#pragma once

// A question before something that can't be undone: a title, the question, "Iptal" and the
// action in its colour (red for a deletion). Only the action answers yes; closing the dialog
// any other way is no.
#include "kit/diyalog.h"

class OnayDiyalogu : public Diyalog {
    Q_OBJECT
public:
    OnayDiyalogu(const QString& baslik, const QString& soru, const QString& eylem, quint32 eylemRengi,
                 QWidget* ebeveyn);
};

// Opens the question and waits for the answer; false also when the owner went away.
QCoro::Task<bool> onayla(QWidget* ebeveyn, const QString& baslik, const QString& soru,
                         const QString& eylem = QStringLiteral("Sil"), quint32 eylemRengi = renk::kirmizi);
