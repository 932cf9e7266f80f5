#pragma once

// "<name> - Yetkiler": a staff account's role and permissions. Picking a role puts its preset in
// place of the ticks; the boxes follow the catalogue. "Kaydet" asks the screen to send and waits:
// the screen closes the dialog once the service has answered.
#include "kit/diyalog.h"
#include "management/personel_kurallari.h"

#include <QStringList>

#include <utility>
#include <vector>

class QCheckBox;
class QPushButton;

class YetkiDiyalogu : public Diyalog {
    Q_OBJECT
public:
    YetkiDiyalogu(const Json& kayit, std::vector<personel::Yetki> katalog, const QStringList& roller, QWidget* ebeveyn);

    const personel::YetkiSecimi& secim() const { return m_secim; }
    // While the screen sends, "Kaydet" waits (disabled); it comes back when the send failed.
    void gonderiliyor(bool evet);

Q_SIGNALS:
    void kaydet();

private:
    void _isaretleriCiz();

    personel::YetkiSecimi m_secim;
    std::vector<std::pair<QString, QCheckBox*>> m_kutular;
    QPushButton* m_kaydet;
};
