#pragma once

// A newer version of the till: optional, or mandatory (then it can't be dismissed
// and the till can't be used until it is installed).
#include "kit/diyalog.h"
#include "service/json.h"

class GuncellemeDiyalogu : public Diyalog {
    Q_OBJECT
public:
    GuncellemeDiyalogu(const Json& cevap, bool zorunlu, QString adres, QWidget* ebeveyn);

    bool zorunlu() const { return m_zorunlu; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* olay) override;

private:
    bool m_zorunlu;
    QString m_adres;
};
