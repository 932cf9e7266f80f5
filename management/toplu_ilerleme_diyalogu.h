#pragma once

// How far a bulk import has got while its parts go to the service: a bar and "X / Y satir
// islendi". It has no action and can't be dismissed: the import ends it.
#include "kit/diyalog.h"

#include <cstddef>

class QLabel;
class QProgressBar;

class TopluIlerlemeDiyalogu : public Diyalog {
    Q_OBJECT
public:
    TopluIlerlemeDiyalogu(const QString& baslik, std::size_t toplam, QWidget* ebeveyn);

    // Lines done so far (of the total given at the start).
    void ilerle(std::size_t islenen);
    // The import is over: the dialog closes.
    void bitir();

    void reject() override;

private:
    QProgressBar* m_cubuk;
    QLabel* m_metin;
    std::size_t m_toplam;
    bool m_bitti = false;
};
