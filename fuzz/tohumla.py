#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets from the tests' own inputs: the JSON answers and
request bodies written in tests/ as raw strings, the CSV texts of the import tests, and a few
receipts and requests built from them. Run from the checkout's root. Files are named by their
content, so it adds to fuzz/corpus/ and keeps the inputs merged there from fuzzing runs."""
import codecs
import glob
import hashlib
import json
import os
import re
import struct
import warnings

KOK = os.path.join("fuzz", "corpus")
EN_COK = 80  # seeds per target: the regression run stays fast


def ham_dizgiler(yol):
    metin = open(yol, encoding="utf-8").read()
    return re.findall(r'R"\((.*?)\)"', metin, re.S)


def jsonlar(klasorler):
    nesneler, diziler = [], []
    for k in klasorler:
        for yol in sorted(glob.glob(f"tests/{k}/*.cpp")):
            for d in ham_dizgiler(yol):
                try:
                    j = json.loads(d)
                except ValueError:
                    continue
                (nesneler if isinstance(j, dict) else diziler if isinstance(j, list) else []).append(d)
    return nesneler, diziler


def c_dizgileri(yol):
    """Ordinary C string literals (with escapes) that hold a line break and a semicolon."""
    metin = open(yol, encoding="utf-8").read()
    sonuc = []
    # escape_decode warns about C escapes Python lacks (\u); it keeps them as written.
    warnings.simplefilter("ignore", DeprecationWarning)
    for parca in re.findall(r'((?:"(?:[^"\\\n]|\\.)*"\s*)+)', metin):
        bayt = b""
        for d in re.findall(r'"((?:[^"\\\n]|\\.)*)"', parca):
            bayt += codecs.escape_decode(d.encode("utf-8"))[0]
        if b";" in bayt and b"\n" in bayt:
            sonuc.append(bayt)
    return sonuc


def yaz(hedef, girdiler):
    klasor = os.path.join(KOK, hedef)
    os.makedirs(klasor, exist_ok=True)
    gorulen = set()
    for g in girdiler:
        if isinstance(g, str):
            g = g.encode("utf-8")
        ad = hashlib.sha1(g).hexdigest()[:16]
        if ad in gorulen:
            continue
        gorulen.add(ad)
        open(os.path.join(klasor, ad), "wb").write(g)
        if len(gorulen) >= EN_COK:
            break
    print(hedef, len(gorulen))


def main():
    nesne, dizi = jsonlar(["front", "settlement", "service", "app", "printing"])
    sarili = []
    for d in dizi:
        for anahtar in ("masalar", "kalemler", "cagrilar", "kategoriler"):
            sarili.append('{"ok":true,"%s":%s}' % (anahtar, d))
    yaz("servis_cevabi", nesne + sarili)

    ynesne, ydizi = jsonlar(["management", "e2e"])
    ysarili = ['{"ok":true,"%s":%s}' % (a, d) for d in ydizi for a in ("kategoriler", "hammaddeler", "personel")]
    yaz("yonetim_cevabi", ynesne + ysarili)

    csvler = []
    for yol in ["tests/management/csv_test.cpp"] + sorted(glob.glob("tests/management/*yonetim_test.cpp")):
        csvler += c_dizgileri(yol)
    csvler.append(b"\xef\xbb\xbfKategori;Urun Adi;Fiyat\nS\xc4\xb1cak;\xc3\x87ay;15;bar;10\n")
    csvler.append(b"Kategori;Urun Adi;Fiyat\r\nS\xfdcak;\xc7ay;15;bar;10\r\n")  # Windows-1254
    yaz("csv_okuma", csvler)

    # Receipts: choices, three doubles, business, table, payment, time, the lines; then builder steps.
    fisler = []
    kalemler = [d for d in dizi if '"adet"' in d] + [json.dumps(json.loads(n)["kalemler"]) for n in nesne
                                                     if '"kalemler"' in n and isinstance(json.loads(n).get("kalemler"), list)]
    for i, k in enumerate(kalemler[:40]):
        secim = bytes([i % 2])
        sayilar = struct.pack("<ddd", 320.0 + i, 288.5, 31.5 if i % 3 else 0.0)
        metinler = "\x1f".join(["Deniz Lokanta \u015e\u0131k", "Masa %d" % i, "nakit", "07.03.2026 14:05", k])
        adimlar = bytes([0]) + "Tesekkur\x1f".encode() + bytes([0x11, 1, 5]) + "Ara Toplam\x1f".encode() + bytes(
            [0]) + "12.50\x1f".encode() + bytes([2, 2, 3, 3, 4])
        fisler.append(secim + sayilar + metinler.encode("utf-8") + b"\x1f" + adimlar)
    yaz("fis", fisler)

    istekler = []
    dnesne, _ = jsonlar(["demo"])
    yollar = ["/api/v1/yonetim_menu.php\nPOST", "/api/v1/yonetim_stok.php?islem=liste\nGET",
              "/api/v1/odeme.php\nPOST", "/api/v1/yonetim_rapor.php?bas=2026-01-01&bit=2026-01-31\nGET",
              "/api/v1/resim_yukle.php?tip=urun&id=5\nPOST", "/api/v1/adisyon.php?masa=3&masa=4\nGET",
              "/api/v1/urun_secenek.php?urun=%31%32\nGET", "/api/v1/x.php?islem=a=b\nGET"]
    for i, d in enumerate(dnesne):
        istekler.append(yollar[i % len(yollar)] + "\n" + d)
    for y in yollar:
        istekler.append(y + "\n")
    yaz("demo_girdi", istekler)


if __name__ == "__main__":
    main()
