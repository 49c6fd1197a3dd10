// The numeric edit controls: text and value in step while the user types, sets or clears.
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using qrv::Money;

namespace {

// Types `texto` at the caret, one key at a time, as the user does.
void digita(QLineEdit& edit, const QString& texto) {
    // sendEvent returns once the edit has handled the key, so whatever the control does to its
    // text after one character is done before the next one arrives.
    for (QChar c : texto) {
        // The key code is 0 and the character travels only in the event's text, which is where a
        // line edit takes typed input from.
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&edit, &tecla);
    }
}

// Tells the edit it has lost the focus without moving any, so the cases that use it need no shown
// or active window.
void sai(QLineEdit& edit) {
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &saida);
}

// The parse result is dereferenced unchecked, so pass only literals that parse. They take a point,
// "7.25", where the edits show a comma, "7,25".
Money reais(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

class EditNumerico : public ::testing::Test {
protected:
    // Parent of every edit. Those on a test's stack are destroyed before this member and leave its
    // child list by themselves; those made with new are deleted by it.
    QWidget janela;
};

}  // namespace

TEST_F(EditNumerico, StartRightAlignedAtZeroAndCarryTheirClassNames) {
    TIntegerEdt inteiro(&janela);
    TFloatEdt decimal(&janela);
    EXPECT_EQ(inteiro.text(), "0");
    EXPECT_EQ(inteiro.Valor(), 0);
    EXPECT_EQ(decimal.text(), "0,00");
    EXPECT_EQ(decimal.Valor(), Money());
    EXPECT_TRUE(inteiro.alignment() & Qt::AlignRight);
    EXPECT_TRUE(decimal.alignment() & Qt::AlignRight);
    EXPECT_STREQ(inteiro.metaObject()->className(), "TIntegerEdt");
    EXPECT_STREQ(decimal.metaObject()->className(), "TFloatEdt");
    // Writing by property name has to reach the control's own setter: a mere dynamic property
    // would leave the text at "0,00".
    decimal.setProperty("Valor", QVariant::fromValue(reais("7.5")));
    EXPECT_EQ(decimal.text(), "7,50");
    inteiro.setProperty("Valor", 12);
    EXPECT_EQ(inteiro.property("Valor").toInt(), 12);
}

// Each text is set over a value of 12, so "12" in the table mostly means refused and taken back.
// "2147483647" is the largest int and stays; one more falls back. Empty and "NAN" give 0, but
// "nan" is refused: the case of the letters matters.
TEST_F(EditNumerico, IntegerTextsAreTakenBackToTheLastValidValue) {
    struct Caso { const char* texto; const char* mostra; int valor; };
    const Caso casos[] = {
        {"007", "7", 7},          {"-42", "-42", -42},     {"+8", "8", 8},
        {"12a", "12", 12},        {"", "0", 0},            {"NAN", "0", 0},
        {"2147483647", "2147483647", 2147483647},          {"2147483648", "12", 12},
        {"-2147483649", "12", 12}, {"1,5", "12", 12},      {" 3", "12", 12},
        {"nan", "12", 12},
    };
    for (const Caso& c : casos) {
        TIntegerEdt e(&janela);
        e.SetValor(12);
        e.setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(e.text(), c.mostra) << c.texto;
        EXPECT_EQ(e.Valor(), c.valor) << c.texto;
    }
}

TEST_F(EditNumerico, IntegerTypingKeepsTheCaretAndAllowsANegativeSign) {
    TIntegerEdt e(&janela);
    e.SetValor(123);
    // With the caret after the 1, typing "a" makes "1a23". The text goes back to "123", yet the
    // caret stays at 2, where the key left it.
    e.setCursorPosition(1);
    digita(e, "a");
    EXPECT_EQ(e.text(), "123");
    EXPECT_EQ(e.cursorPosition(), 2);
    EXPECT_EQ(e.Valor(), 123);

    // Counts from here on: a lone "-" is no value yet and must not announce a change, while the 5
    // after it announces exactly one.
    int alteracoes = 0;
    QObject::connect(&e, &qrv::ui::EditNumerico::Change, [&] { ++alteracoes; });
    e.selectAll();
    digita(e, "-");
    EXPECT_EQ(e.text(), "-");
    EXPECT_EQ(e.Valor(), 123);
    EXPECT_EQ(alteracoes, 0);
    digita(e, "5");
    EXPECT_EQ(e.text(), "-5");
    EXPECT_EQ(e.Valor(), -5);
    EXPECT_EQ(alteracoes, 1);

    // The half-typed sign may stand while the user is in the edit; leaving writes the text again
    // from the value, still -5.
    e.setText("-");
    sai(e);
    EXPECT_EQ(e.text(), "-5");
}

// A write equal to the current value is ignored, so it cannot disturb what is being typed: "-"
// survives SetValor(5) because the value never left 5, and only 6 rewrites the text.
TEST_F(EditNumerico, WritingTheSameValueLeavesTheText) {
    TIntegerEdt inteiro(&janela);
    inteiro.SetValor(5);
    inteiro.setText("-");
    inteiro.SetValor(5);
    EXPECT_EQ(inteiro.text(), "-");
    inteiro.SetValor(6);
    EXPECT_EQ(inteiro.text(), "6");

    TFloatEdt decimal(&janela);
    decimal.SetValor(reais("3"));
    decimal.clear();
    EXPECT_EQ(decimal.text(), "0");
    // After clear() the value is already zero, so this write changes nothing and the short "0" is
    // not turned into "0,00".
    decimal.SetValor(Money());
    EXPECT_EQ(decimal.text(), "0");
}

// Each text is set over 7.25, so "7,25" marks a refusal. A bare comma is completed to two
// decimals, one decimal stays as typed, and longer ones round half away from zero: 12,345 gives
// 12,35 and -12,555 gives -12,56. A result of zero drops its sign. For "a,5" the outcome, 7,3, is
// 7.25 at one decimal, and the value follows the text.
TEST_F(EditNumerico, DecimalTextsShowByWhatFollowsTheComma) {
    struct Caso { const char* texto; const char* mostra; const char* valor; };
    const Caso casos[] = {
        {"12,", "12,00", "12"},          {"12,5", "12,5", "12.5"},        {"12,555", "12,56", "12.56"},
        {"12,345", "12,35", "12.35"},    {"12,004999", "12,00", "12"},   {"-12,555", "-12,56", "-12.56"},
        {"-0,004", "0,00", "0"},         {"12", "12", "12"},              {"0012,1", "12,1", "12.1"},
        {",5", "0,5", "0.5"},            {"1234567,891", "1234567,89", "1234567.89"},
        {"", "0", "0"},                  {"NAN", "0", "0"},               {"+3,25", "3,25", "3.25"},
        {"1.234,56", "7,25", "7.25"},    {"12.5", "7,25", "7.25"},       {"12,5,1", "7,25", "7.25"},
        {"abc", "7,25", "7.25"},         {"1,2a", "7,25", "7.25"},        {",", "7,25", "7.25"},
        {"a,5", "7,3", "7.3"},
        {"123456789012345", "7,25", "7.25"},
    };
    for (const Caso& c : casos) {
        TFloatEdt e(&janela);
        e.SetValor(reais("7.25"));
        e.setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(e.text(), c.mostra) << c.texto;
        EXPECT_EQ(e.Valor(), reais(c.valor)) << c.texto;
    }
}

TEST_F(EditNumerico, DecimalTypedKeyByKeyRoundsOnTheTypedDigits) {
    TFloatEdt e(&janela);
    e.selectAll();
    // The last 5 takes 12,55 to 12,56. Leaving afterwards must not round again or alter the text.
    digita(e, "12,555");
    EXPECT_EQ(e.text(), "12,56");
    EXPECT_EQ(e.Valor(), reais("12.56"));
    sai(e);
    EXPECT_EQ(e.text(), "12,56");

    e.selectAll();
    // The sign replaces the selected text but the value holds at 12.56 until a digit follows; the
    // two decimals of "-3,00" come only on leaving.
    digita(e, "-");
    EXPECT_EQ(e.text(), "-");
    EXPECT_EQ(e.Valor(), reais("12.56"));
    digita(e, "3");
    EXPECT_EQ(e.Valor(), reais("-3"));
    sai(e);
    EXPECT_EQ(e.text(), "-3,00");
}

TEST_F(EditNumerico, ClearingGivesZeroAndLeavingShowsTwoDecimals) {
    TFloatEdt decimal(&janela);
    decimal.SetValor(reais("1234.5"));
    EXPECT_EQ(decimal.text(), "1234,50");
    decimal.clear();
    EXPECT_EQ(decimal.text(), "0");
    // The caret stands after the 0, not before it.
    EXPECT_EQ(decimal.cursorPosition(), 1);
    EXPECT_EQ(decimal.Valor(), Money());
    sai(decimal);
    EXPECT_EQ(decimal.text(), "0,00");

    TIntegerEdt inteiro(&janela);
    inteiro.SetValor(77);
    inteiro.clear();
    EXPECT_EQ(inteiro.text(), "0");
    EXPECT_EQ(inteiro.Valor(), 0);
}

// The text one edit shows, set into a fresh one, must give back both the same value and the same
// text, so showing a value loses nothing of it.
TEST_F(EditNumerico, ValorRoundTripsThroughTheText) {
    const char* valores[] = {"0", "0.01", "-0.5", "12.56", "99999999.99", "-1234567.8"};
    for (const char* v : valores) {
        TFloatEdt e(&janela);
        e.SetValor(reais(v));
        const QString texto = e.text();
        TFloatEdt outro(&janela);
        outro.setText(texto);
        EXPECT_EQ(outro.Valor(), reais(v)) << v;
        EXPECT_EQ(outro.text(), texto) << v;
    }
    // More than two decimals written by code are kept to two, as the text shows.
    TFloatEdt e(&janela);
    e.SetValor(reais("2.345"));
    EXPECT_EQ(e.text(), "2,35");
    EXPECT_EQ(e.Valor(), reais("2.35"));
}

TEST_F(EditNumerico, EnteringByTabSelectsTheTextSoTypingReplacesIt) {
    struct Caso { const char* digitado; const char* mostra; };
    // The point is refused as it is typed, "1." going back to "1", so the keys after it build
    // 1250,5 and leaving adds the last zero. Set as a whole, a text with a point is refused
    // altogether.
    const Caso casos[] = {{"150", "150,00"}, {"1.250,5", "1250,50"}};
    for (const Caso& c : casos) {
        TFloatEdt e(&janela);
        EXPECT_EQ(e.text(), "0,00");
        // The Tab reason matters: a line edit selects its whole text when focus comes by keyboard,
        // and the first typed key then replaces "0,00".
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&e, &entrada);
        EXPECT_EQ(e.selectedText(), "0,00");
        digita(e, c.digitado);
        sai(e);
        EXPECT_EQ(e.text(), c.mostra) << c.digitado;
    }
}

// The clerk clicks into a price that shows 1250,50 and types the new one: whether the click brings
// the focus or lands in an edit that has it already, and wherever it lands (the blank left of the
// right-aligned number, on it, after it), the typed value replaces the old one.
TEST_F(EditNumerico, EveryClickSelectsTheValueSoTypingNeverJoinsIt) {
    auto* layout = new QVBoxLayout(&janela);
    auto* outro = new QLineEdit(&janela);
    auto* inteiro = new TIntegerEdt(&janela);
    auto* decimal = new TFloatEdt(&janela);
    for (QWidget* w : {static_cast<QWidget*>(outro), static_cast<QWidget*>(inteiro), static_cast<QWidget*>(decimal)})
        layout->addWidget(w);
    janela.resize(300, 120);
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Focus exists only in an active window; without this wait the hasFocus checks below could
    // fail for reasons unrelated to the click.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    struct Caso { qrv::ui::EditNumerico* edit; const char* inicial; const char* digitado; const char* mostra; };
    const Caso casos[] = {{decimal, "1250,50", "45,90", "45,90"}, {inteiro, "1250", "45", "45"}};
    for (const Caso& c : casos) {
        const int meio = c.edit->height() / 2;
        for (const int x : {3, c.edit->width() / 2, c.edit->width() - 3}) {
            const QString onde = QStringLiteral("%1 em x=%2").arg(c.inicial).arg(x);
            c.edit->setText(QString::fromLatin1(c.inicial));
            // Takes the focus away once per position, so the first click below brings it and the
            // second finds it already there.
            outro->setFocus();
            for (const bool jaTemFoco : {false, true}) {
                QTest::mouseClick(c.edit, Qt::LeftButton, Qt::NoModifier, QPoint(x, meio));
                ASSERT_TRUE(c.edit->hasFocus()) << onde.toStdString();
                QTest::keyClicks(c.edit, QString::fromLatin1(c.digitado));
                EXPECT_EQ(c.edit->text().toStdString(), c.mostra) << onde.toStdString() << " segundo clique: " << jaTemFoco;
                // Restores the old value for the second click; setText also drops any selection,
                // so that click has to select by itself.
                c.edit->setText(QString::fromLatin1(c.inicial));
            }
        }
    }

    // Dragging over the text keeps the part dragged over, to be typed over.
    decimal->setText("1250,50");
    const int y = decimal->height() / 2;
    QTest::mousePress(decimal, Qt::LeftButton, Qt::NoModifier, QPoint(decimal->width() - 3, y));
    // A move names no button of its own and lists the left one as held, which makes it a drag. It
    // covers 17 pixels from the right end, meant to take in only the last characters.
    QMouseEvent arrasto(QEvent::MouseMove, QPointF(decimal->width() - 20, y), decimal->mapToGlobal(QPointF(decimal->width() - 20, y)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(decimal, &arrasto);
    QTest::mouseRelease(decimal, Qt::LeftButton, Qt::NoModifier, QPoint(decimal->width() - 20, y));
    EXPECT_TRUE(decimal->hasSelectedText());
    EXPECT_NE(decimal->selectedText(), "1250,50");
}
