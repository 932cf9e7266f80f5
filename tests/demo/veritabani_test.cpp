// Statements are prepared once per connection and lent out again: a lent statement comes back
// reset and unbound, the same text used inside its own loop still works, and a text built at run
// time at an address used before is not mistaken for the one that was there.
#include "demo/veritabani.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace demo::test {
namespace {

TEST(Veritabani, HazirKomutlarYenidenKullanilir) {
    Veritabani db(":memory:");
    db.calistir("CREATE TABLE t (x INTEGER)");
    for (int i = 1; i <= 3; ++i) db.degistir("INSERT INTO t VALUES (?)", i);

    std::vector<int64_t> ciftler;
    auto dis = db.sorgu("SELECT x FROM t ORDER BY x");
    while (dis.satir()) {
        auto ic = db.sorgu("SELECT x FROM t ORDER BY x");
        ASSERT_TRUE(ic.satir());
        ciftler.push_back(dis.tamsayi(0) * 10 + ic.tamsayi(0));
    }
    EXPECT_EQ(ciftler, (std::vector<int64_t>{11, 21, 31}));

    // Bindings do not outlive their use.
    EXPECT_EQ(db.tamsayi("SELECT ?", 5), 5);
    EXPECT_EQ(db.tamsayi("SELECT ?"), std::nullopt);

    std::string sql;
    for (const char* metin : {"SELECT COUNT(*) FROM t", "SELECT MAX(x) * 100 FROM t", "SELECT MIN(x) FROM t"}) {
        sql.assign(metin);  // the same buffer each time
        db.tamsayi(sql.c_str());
    }
    sql.assign("SELECT COUNT(*) FROM t");
    EXPECT_EQ(db.tamsayi(sql.c_str()), 3);
    sql.assign("SELECT MAX(x) * 100 FROM t");
    EXPECT_EQ(db.tamsayi(sql.c_str()), 300);

    EXPECT_THROW(db.tamsayi("SELECT FROM nothing"), std::runtime_error);
}

}  // namespace
}  // namespace demo::test
