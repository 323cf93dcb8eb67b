// Number pictures, the general decimal form and locale-independent parsing.
#include "foundation/NumberFormat.h"

#include <QLocale>
#include <QtTest>

class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void formatFloat_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Sections split on ';' as positive;negative;zero. A negative section supplies its own
        // parentheses with no minus sign, a comma in the integer part turns on grouping by three,
        // and integer digits beyond those in the picture are still printed.
        const QString money = QStringLiteral("#,###,###,##0.00;(#,###,###,##0.00)");
        const QString wideMoney = QStringLiteral("#,###,###,###,##0.00;(#,###,###,###,##0.00)");
        QTest::newRow("money") << money << 1234567.891 << "1,234,567.89";
        QTest::newRow("money negative") << money << -1234.5 << "(1,234.50)";
        QTest::newRow("money zero") << money << 0.0 << "0.00";
        QTest::newRow("money small") << money << 0.5 << "0.50";
        QTest::newRow("money grouping at 3") << money << 999.999 << "1,000.00";
        QTest::newRow("money beyond picture") << money << 123456789012.0 << "123,456,789,012.00";
        // -0.004 rounds to 0.00 and is then printed by the positive section, without parentheses.
        QTest::newRow("money rounds to zero negative") << money << -0.004 << "0.00";
        QTest::newRow("wide money") << wideMoney << -98765432109.87 << "(98,765,432,109.87)";
        // 2.25 is exact in binary and still rounds away from zero to 2.3; with no negative
        // section, a minus sign is put in front.
        QTest::newRow("#0.0") << "#0.0" << 2.25 << "2.3";
        QTest::newRow("#0.0 negative") << "#0.0" << -2.25 << "-2.3";
        // The % sign is copied as text and the value is not multiplied by 100, so 12.34 gives
        // 12.3%.
        QTest::newRow("#0.0%") << "#0.0%" << 12.34 << "12.3%";
        QTest::newRow("00.0% pads") << "00.0%" << 5.25 << "05.3%";
        QTest::newRow("##0%") << "##0%" << 45.6 << "46%";
        QTest::newRow("##0% zero") << "##0%" << 0.0 << "0%";
        QTest::newRow("#0% parentheses") << "#0%;(#0%)" << -3.5 << "(4%)";
        QTest::newRow("#0% positive") << "#0%;(#0%)" << 30.0 << "30%";
        QTest::newRow("whole money") << "#,###,###,##0" << 1234567.5 << "1,234,568";
        QTest::newRow(",0 positive") << ",0;-,0" << 1234.0 << "1,234";
        QTest::newRow(",0 negative") << ",0;-,0" << -1234567.0 << "-1,234,567";
        QTest::newRow(",0.0") << ",0.0" << 1234.56 << "1,234.6";
        QTest::newRow("0 half up") << "0" << 2.5 << "3";
        QTest::newRow("0 half away from zero") << "0" << -2.5 << "-3";
        QTest::newRow("0 negative rounds to zero") << "0" << -0.4 << "0";
        // A huge value prints all its digits with no exponent.
        QTest::newRow("0 huge") << "0" << 1e20 << "100000000000000000000";
        QTest::newRow("decimal half of 2.345") << "0.00" << 2.345 << "2.35";
        QTest::newRow("decimal half of 1.005") << "0.00" << 1.005 << "1.01";
        // A # after the point is an optional place that is dropped when zero, and a picture of #
        // alone prints nothing for zero.
        QTest::newRow("optional decimals") << "0.##" << 1.5 << "1.5";
        QTest::newRow("optional decimals whole") << "0.##" << 2.0 << "2";
        QTest::newRow("all optional zero") << "#" << 0.0 << "";
        QTest::newRow("zero section") << "0.0;(0.0);nil" << 0.0 << "nil";
        // The zero section is chosen after rounding: -0.01 becomes 0.0 and prints nil.
        QTest::newRow("zero section after rounding") << "0.0;(0.0);nil" << -0.01 << "nil";
        // An empty negative section falls back to the first section with a minus sign.
        QTest::newRow("empty negative section") << "0.0;;nil" << -1.25 << "-1.3";
        // Quotes keep the ';' inside them from starting a new section.
        QTest::newRow("quoted literal") << "0 'kg;'" << 3.0 << "3 kg;";
        QTest::newRow("carry into new digit") << "0.0" << 9.96 << "10.0";
        QTest::newRow("tiny") << "0.000" << 1e-10 << "0.000";
    }
    void formatFloat()
    {
        QFETCH(QString, picture);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(picture, value), expected);
    }

    // Plain form holds up to 15 significant digits, so 0.1 + 0.2 prints 0.3. 0.0001 is the
    // smallest value written plainly; below it, or from 1E15 up, the mantissa is followed by E and
    // the exponent, with no plus sign or leading zeros.
    void floatToStrGeneral_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("plain") << 1250.5 << "1250.5";
        QTest::newRow("negative") << -42.25 << "-42.25";
        QTest::newRow("binary noise dropped") << 0.1 + 0.2 << "0.3";
        QTest::newRow("smallest plain") << 0.0001 << "0.0001";
        QTest::newRow("below plain") << 0.00001 << "1E-5";
        QTest::newRow("negative exponent") << -1.5e-7 << "-1.5E-7";
        QTest::newRow("15 integer digits") << 123456789012345.0 << "123456789012345";
        QTest::newRow("16 integer digits") << 1e15 << "1E15";
        QTest::newRow("rounds up to 1E15") << 999999999999999.9 << "1E15";
        QTest::newRow("large mantissa") << 1.25e20 << "1.25E20";
        QTest::newRow("day count with time") << 38169.5 << "38169.5";
    }
    void floatToStrGeneral()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FloatToStrGeneral(value), expected);
        double back = 0;
        // The printed text must parse back to the value. QCOMPARE compares doubles with a relative
        // tolerance, which is what lets 0.3 match 0.1 + 0.2 and 1E15 match 999999999999999.9.
        QVERIFY(TryStrToFloat(expected, back));
        QCOMPARE(back, value);
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<double>("floatValue");
        QTest::addColumn<bool>("isInt");
        QTest::addColumn<int>("intValue");
        // Blanks around the number are allowed, only '.' is a decimal point, and inf is refused.
        // TryStrToInt takes just the 32-bit range: 2147483648 fails as an int but parses as a
        // float.
        QTest::newRow("integer") << "42" << true << 42.0 << true << 42;
        QTest::newRow("negative with blanks") << " -7 " << true << -7.0 << true << -7;
        QTest::newRow("point") << "3.5" << true << 3.5 << false << 0;
        QTest::newRow("comma is no separator") << "3,5" << false << 0.0 << false << 0;
        QTest::newRow("exponent") << "1E-5" << true << 1e-5 << false << 0;
        QTest::newRow("empty") << "" << false << 0.0 << false << 0;
        QTest::newRow("word") << "abc" << false << 0.0 << false << 0;
        QTest::newRow("infinity") << "inf" << false << 0.0 << false << 0;
        QTest::newRow("int overflow") << "2147483648" << true << 2147483648.0 << false << 0;
        QTest::newRow("int minimum") << "-2147483648" << true << -2147483648.0 << true << int(-2147483648LL);
        QTest::newRow("lone sign") << "-" << false << 0.0 << false << 0;
    }
    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(bool, isFloat);
        QFETCH(double, floatValue);
        QFETCH(bool, isInt);
        QFETCH(int, intValue);
        double f = 0;
        int i = 0;
        // Both outputs start at 0 and every failing row expects 0, so a failed parse must leave no
        // other value behind.
        QCOMPARE(TryStrToFloat(text, f), isFloat);
        QCOMPARE(f, floatValue);
        QCOMPARE(TryStrToInt(text, i), isInt);
        QCOMPARE(i, intValue);
    }

    void independentOfLocale()
    {
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        double value = 0;
        const bool parsed = TryStrToFloat(QStringLiteral("1234.5"), value);
        const QString general = FloatToStrGeneral(1234.5);
        const QString picture = FormatFloat(QStringLiteral("#,##0.00"), 1234.5);
        // The default locale is restored before any check, because a failing QCOMPARE returns at
        // once and would leave German as the default for later tests. German uses ',' as the
        // decimal point and '.' for grouping, the reverse of what the output must show.
        QLocale::setDefault(previous);
        QVERIFY(parsed);
        QCOMPARE(value, 1234.5);
        QCOMPARE(general, QStringLiteral("1234.5"));
        QCOMPARE(picture, QStringLiteral("1,234.50"));
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_NumberFormat.moc"
