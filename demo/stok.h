#pragma once
// Raw material stock, shared by the stock actions and the order action. Quantities are kept in
// thousandths of their unit (2.5 kg is 2500) and unit costs in ten-thousandths of a lira (a gram can
// cost less than a kurus), so sums stay exact.
#include <cstdint>

namespace demo {

class Veritabani;

namespace stok {

// An order line of a product with a recipe takes the recipe's materials out of stock, each as a "satis"
// movement. Stock never goes below zero: what is not there is not taken, and the order goes through.
void receteyiDus(Veritabani& db, int64_t kalemId, int64_t urunId, int64_t adet, int64_t kullaniciId);

// What the purchases ("giris") of [bas, bit) cost, in kurus: the sales report's expenses.
int64_t alimlar(Veritabani& db, int64_t bas, int64_t bit);

}  // namespace stok
}  // namespace demo
