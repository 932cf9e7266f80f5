#pragma once

// "Masa Tasi / Birlestir": every table but the source; an occupied target merges the
// bill into it, a free one takes the bill over. One tap chooses.
#include "kit/diyalog.h"
#include "service/json.h"

class MasaTasiDiyalogu : public Diyalog {
    Q_OBJECT
public:
    MasaTasiDiyalogu(const Json& masalar, qint64 kaynakId, QWidget* ebeveyn);

Q_SIGNALS:
    // "birlestir" or "tasi", and the target table's id.
    void secildi(QString islem, qint64 hedefId);
};
