// A label's width for a text, measured without setting the text, is the width the label itself
// asks for with that text: table chips split into lines by it must match the chips made later.
#include "kit/etiket_olcusu.h"
#include "kit/renk.h"
#include "kit/tema.h"
#include "service/arka_plan.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTextDocument>

#include <QCoroTask>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

TEST(EtiketOlcusu, EtiketinKendiOlcusuyleAyni) {
    struct Bicim {
        const char* ad;
        std::function<void(QLabel*)> kur;
    };
    const Bicim bicimler[] = {
        {"chip", [](QLabel* e) { tema::yazi(e, 14, false, renk::yazi); }},
        {"bold 22", [](QLabel* e) { tema::yazi(e, 22, true, renk::yazi); }},
        {"margin, indent, centred",
         [](QLabel* e) {
             e->setMargin(3);
             e->setIndent(5);
             e->setAlignment(Qt::AlignCenter);
         }},
        {"framed", [](QLabel* e) { e->setFrameShape(QFrame::Box); }},
        {"minimum width", [](QLabel* e) { e->setMinimumWidth(90); }},
        {"word wrap", [](QLabel* e) { e->setWordWrap(true); }},
    };
    const QString metinler[] = {"Masa 1",
                                "Masa 10000",
                                "Bahçe Şemsiye Altı İç Köşe",
                                "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
                                "Salon & Bar",
                                "Sekme\tiçinde",
                                "<b>kalın</b> masa",
                                "iiiii lllll ...",
                                "Teras 12 / Ağaç Altı",
                                "ŞĞÜİÖÇ şğüıöç 0123456789",
                                "Çatı-Kat (Büyük) №7",
                                "ffi fl AV To Wa"};
    for (const Bicim& b : bicimler) {
        auto olcum = std::make_unique<QLabel>();
        b.kur(olcum.get());
        olcum->setText("eski");
        const EtiketOlcusu olcu(olcum.get());
        // The same texts measured on a worker thread, with a font of its own.
        const QStringList hepsi(std::begin(metinler), std::end(metinler));
        auto arkada = [duz = olcu.duz(), hepsi] { return duz.genislikler(hepsi); };
        const std::vector<std::optional<int>> arkadakiler = QCoro::waitFor(arkadaCalistir(std::move(arkada)));
        ASSERT_EQ(arkadakiler.size(), std::size(metinler));
        for (size_t i = 0; i < std::size(metinler); ++i) {
            const QString& m = metinler[i];
            // Made as a chip's label is: with its text.
            auto karsi = std::make_unique<QLabel>(m);
            b.kur(karsi.get());
            karsi->ensurePolished();
            EXPECT_EQ(olcu.genislik(m), karsi->sizeHint().width()) << b.ad << ": " << m.toStdString();
            // Rich text and word wrap are left to the label, on the UI thread.
            const bool etiketOlcer = Qt::mightBeRichText(m) || karsi->wordWrap();
            EXPECT_EQ(arkadakiler[i], etiketOlcer ? std::nullopt : std::optional(karsi->sizeHint().width()))
                << b.ad << ": " << m.toStdString();
        }
        EXPECT_EQ(olcum->text(), "eski") << b.ad;
        EXPECT_EQ(olcum->sizeHint(), [&] {
            QLabel ayni("eski");
            b.kur(&ayni);
            ayni.ensurePolished();
            return ayni.sizeHint();
        }()) << b.ad;
    }
}
