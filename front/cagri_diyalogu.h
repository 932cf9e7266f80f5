#pragma once

// The waiting calls of the tables, as they were when the dialog opened; each can be
// acknowledged.
#include "kit/diyalog.h"
#include "service/json.h"

class CagriDiyalogu : public Diyalog {
    Q_OBJECT
public:
    CagriDiyalogu(const Json& cagrilar, QWidget* ebeveyn);

Q_SIGNALS:
    // The check mark of a call was pressed.
    void goruldu(qint64 id);
};
