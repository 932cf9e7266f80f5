#pragma once

// "Personel ve Yetki": the restaurant's staff accounts as the service keeps them; add an account,
// switch one on or off, delete it, and set its role and permissions.
#include "kit/yonetim_sayfasi.h"
#include "management/personel_kurallari.h"
#include "service/json.h"

#include <QPointer>
#include <QStringList>

#include <vector>

class SatirListesi;
class YetkiDiyalogu;
class PersonelEkleDiyalogu;

class PersonelYonetim : public YonetimSayfasi {
    Q_OBJECT
public:
    explicit PersonelYonetim(QWidget* ebeveyn = nullptr);

    QCoro::Task<> _yukle() override;
    QCoro::Task<> _ekleDialog();
    QCoro::Task<> _yetkiDialog(Json kayit);
    QCoro::Task<> _sil(Json kayit);

    const Json& personelListesi() const { return m_personel; }

private:
    // One card per account, as rows of the list; the owner's row is of its own kind.
    void _ciz(Json kayitlar);
    QWidget* _satir(int sira, QWidget* ebeveyn);
    QStringList _metinler(int sira) const;
    QCoro::Task<> _yetkiKaydet(QPointer<YetkiDiyalogu> diyalog);
    QCoro::Task<> _ekle(QPointer<PersonelEkleDiyalogu> diyalog);

    Json m_personel = Json::array();
    std::vector<personel::Yetki> m_katalog;
    QStringList m_roller;
    SatirListesi* m_liste;
};
