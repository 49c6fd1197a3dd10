// Pick lists that keep each row's key, the key readers, and the grid model with its formats.
#include "app/GeralListas.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/ModeloConsulta.h"
#include "support/TesteComBanco.h"

#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeWidget>

using qrv::db::Query;

namespace {

class Listas : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        Query q(con());
        q.setSql("INSERT INTO tbgFilial (idFilial, nmFilial, idFilialAdministrativa) VALUES "
                 "(5, '  Centro  ', 1), (7, 'Norte', 1), (9, 'Sul', 1), (11, 'Leste', 2)");
        q.exec();
    }
    std::unique_ptr<Query> filiais(int adm) {
        auto q = std::make_unique<Query>(con());
        q->setSql("SELECT idFilial, nmFilial FROM tbgFilial WHERE idFilialAdministrativa = :adm ORDER BY idFilial");
        q->bind("adm", adm);
        return q;
    }
    static void marca(QListWidget& l, std::initializer_list<int> linhas) {
        for (int i : linhas) l.item(i)->setCheckState(Qt::Checked);
    }
};

TEST_F(Listas, MontaCbbKeepsKeysAndSelectsTheFirstItemSilently) {
    QComboBox cbb;
    int mudancas = 0;
    QObject::connect(&cbb, &QComboBox::currentIndexChanged, [&] { ++mudancas; });
    auto q = filiais(1);
    MontaCbb("-- SELECIONE --", "idFilial", "nmFilial", &cbb, *q, true);
    EXPECT_EQ(mudancas, 0);
    ASSERT_EQ(cbb.count(), 4);
    EXPECT_EQ(cbb.itemText(1), "Centro");
    EXPECT_EQ(cbb.currentIndex(), 0);
    EXPECT_EQ(CbbChave(&cbb), 0);
    EXPECT_FALSE(q->isOpen());
    cbb.setCurrentIndex(2);
    EXPECT_EQ(CbbChave(&cbb), 7);
    EXPECT_EQ(CbbChaveStr(&cbb), "7");
    EXPECT_EQ(RetornaIndexComboBox(&cbb, 9), 3);
    EXPECT_EQ(RetornaIndexComboBox(&cbb, 42), -1);
    EXPECT_EQ(CbbIndiceDoObjeto(&cbb, 9), 3);
    EXPECT_EQ(CbbIndiceDoObjeto(&cbb, 42), -1);

    // Without default text the first row is selected; the query stays open when asked.
    auto q2 = filiais(2);
    MontaCbb("", "idFilial", "nmFilial", &cbb, *q2, false);
    ASSERT_EQ(cbb.count(), 1);
    EXPECT_EQ(CbbChave(&cbb), 11);
    EXPECT_TRUE(q2->isOpen());

    // Nothing to list and no default text: empty, nothing selected.
    auto vazio = filiais(3);
    MontaCbb("", "idFilial", "nmFilial", &cbb, *vazio, true);
    EXPECT_EQ(cbb.count(), 0);
    EXPECT_EQ(CbbChave(&cbb), -1);
    EXPECT_EQ(CbbChaveStr(&cbb), "-1");
}

// A record's key that the list does not hold chooses nothing: neither the default text nor the first
// row stands in for it, with a default text or without one.
TEST_F(Listas, AKeyTheListDoesNotHoldChoosesNothing) {
    const QString select = "SELECT idFilial, nmFilial FROM tbgFilial WHERE idFilialAdministrativa = :adm ORDER BY idFilial";
    struct Caso { const char* padrao; int chave; int indice; };
    const Caso casos[] = {{"", 9, 2}, {"", 42, -1}, {"", 0, -1}, {"-- SELECIONE --", 9, 3},
                          {"-- SELECIONE --", 42, -1}, {"-- SELECIONE --", 0, 0}};
    for (const Caso& c : casos) {
        QComboBox cbb;
        int mudancas = 0;
        QObject::connect(&cbb, &QComboBox::currentIndexChanged, [&] { ++mudancas; });
        MontaCbbDaConsulta(&cbb, select, "idFilial", "nmFilial", c.padrao, c.chave, {{"adm", 1}});
        EXPECT_EQ(cbb.currentIndex(), c.indice) << c.padrao << " " << c.chave;
        EXPECT_EQ(CbbChave(&cbb), c.indice < 0 ? -1 : c.chave) << c.padrao << " " << c.chave;
        EXPECT_EQ(mudancas, 0);
        cbb.setCurrentIndex(cbb.count() - 1);
        cbb.setCurrentIndex(RetornaIndexComboBox(&cbb, c.chave));
        EXPECT_EQ(cbb.currentIndex(), c.indice) << c.padrao << " " << c.chave;
    }
}

TEST_F(Listas, CheckListKeysAndValues) {
    QListWidget clb;
    auto q = filiais(1);
    MontaClb("idFilial", "nmFilial", &clb, *q, true, true);
    ASSERT_EQ(clb.count(), 3);
    EXPECT_EQ(clb.item(0)->text(), "Centro");
    EXPECT_EQ(ChavesClb(&clb), "");

    marca(clb, {0, 1});
    EXPECT_EQ(ChavesClb(&clb), "5, 7");
    EXPECT_EQ(RetornaValoresCheckList(&clb, 0),
              (QStringList{"5, 7", "Centro, Norte", "0", "'Centro', 'Norte'"}));
    EXPECT_EQ(RetornaValoresCheckList(&clb, 1), (QStringList{"7", "Norte", "0", "'Norte'"}));
    marca(clb, {2});
    EXPECT_EQ(RetornaValoresCheckList(&clb, 0).at(2), "1");  // all ticked
    for (int i = 0; i < clb.count(); ++i) clb.item(i)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(RetornaValoresCheckList(&clb, 0), (QStringList{"", "", "1", ""}));  // none ticked

    // Appending without clearing; new items come unticked.
    auto q2 = filiais(2);
    MontaClb("idFilial", "nmFilial", &clb, *q2, false, true);
    ASSERT_EQ(clb.count(), 4);
    EXPECT_EQ(qrv::ui::chave(*clb.item(3)), 11);
    EXPECT_EQ(clb.item(3)->checkState(), Qt::Unchecked);
    MontaClb("idFilial", "nmFilial", &clb, *filiais(2), true, true);
    EXPECT_EQ(clb.count(), 1);
}

TEST_F(Listas, ListBoxIsAlwaysRefilled) {
    QListWidget lb;
    lb.addItem("velho");
    MontaListBox("idFilial", "nmFilial", &lb, *filiais(1), true);
    ASSERT_EQ(lb.count(), 3);
    EXPECT_EQ(qrv::ui::chave(*lb.item(2)), 9);
    EXPECT_FALSE(lb.item(0)->data(Qt::CheckStateRole).isValid());  // no check box
    EXPECT_EQ(lb.currentRow(), -1);
}

TEST_F(Listas, CarregaComboFillsTextsWithoutKeys) {
    QComboBox cb;
    CarregaCombo(&cb, "SELECT nmFilial FROM tbgFilial WHERE idFilial > :id ORDER BY idFilial", "nmFilial", true,
                 {{"id", 5}});
    EXPECT_EQ(cb.count(), 4);
    EXPECT_EQ(cb.itemText(0), "TODOS");
    EXPECT_EQ(cb.itemText(1), "Norte");
    EXPECT_EQ(cb.currentIndex(), -1);
    CarregaCombo(&cb, "SELECT nmFilial FROM tbgFilial WHERE idFilial = 5", "nmFilial", false);
    ASSERT_EQ(cb.count(), 1);
    EXPECT_EQ(cb.itemText(0), "  Centro  ");  // untrimmed
}

TEST(ListView, KeysOfItemsAndColumnsByCaption) {
    QTreeWidget lsv;
    lsv.setHeaderLabels({"Código", "Nome"});
    for (int k : {3, 4, 8}) {
        auto* item = new QTreeWidgetItem(&lsv, {QString::number(k)});
        qrv::ui::defineChave(*item, k);
        item->setCheckState(0, Qt::Unchecked);
    }
    EXPECT_EQ(ChavesLsv(&lsv), "");
    lsv.topLevelItem(0)->setCheckState(0, Qt::Checked);
    lsv.topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(ChavesLsv(&lsv), "3, 4");
    EXPECT_EQ(RetornaValoresListView(&lsv, 0, true, ","), "3,4");
    EXPECT_EQ(RetornaValoresListView(&lsv, 1, true, ", "), "4");
    EXPECT_EQ(RetornaValoresListView(&lsv, 0, false, " | "), "3 | 4 | 8");
    EXPECT_EQ(RetornaValoresListView(&lsv, 3, false, ","), "");
    EXPECT_EQ(ListView_GetColumnIndex(&lsv, "Nome"), 1);
    EXPECT_EQ(ListView_GetColumnIndex(&lsv, "nome"), -1);
}

class Grade : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        con().execRaw(qrv::db::SchemaInstaller::translate(
            "CREATE TABLE teste_Grade (idLinha INTEGER, nmLinha VARCHAR(50), vlLinha NUMERIC(19,4), "
            "dtLinha {{DATETIME}}, flLinha SMALLINT)",
            con().backend()));
        Query q(con());
        q.setSql("INSERT INTO teste_Grade VALUES (:id, :nm, :vl, :dt, :fl)");
        q.bind("id", 1).bind("nm", "Primeira").bind("vl", QVariant::fromValue(*qrv::Money::parse("1234.56")))
            .bind("dt", QDateTime(QDate(2024, 3, 5), QTime(8, 5, 9))).bind("fl", 1).exec();
        q.bind("id", 2).bind("nm", "Segunda").bind("vl", QVariant::fromValue(*qrv::Money::parse("-0.5")))
            .bind("dt", QDateTime(QDate(2023, 12, 31), QTime(0, 0))).bind("fl", 0).exec();
        q.bind("id", 3).bind("nm", QVariant()).bind("vl", QVariant()).bind("dt", QVariant()).bind("fl", QVariant()).exec();
        qry = std::make_unique<Query>(con());
        qry->setSql("SELECT idLinha, nmLinha, vlLinha, dtLinha, flLinha FROM teste_Grade ORDER BY idLinha");
    }
    QString celula(int linha, int coluna) {
        return grade.model()->data(grade.model()->index(linha, coluna)).toString();
    }
    std::unique_ptr<Query> qry;
    QTableView grade;
};

TEST_F(Grade, ColumnsShowTheirFormatsInPtBr) {
    qrv::ui::ligaGrade(grade, *qry);
    qry->open();
    qrv::ui::modeloDaGrade(grade)->atualiza();

    // Without columns of its own the grid shows every field under its name.
    EXPECT_EQ(grade.model()->columnCount(), 5);
    EXPECT_EQ(grade.model()->headerData(1, Qt::Horizontal).toString().toLower(), "nmlinha");
    EXPECT_EQ(celula(0, 3), "05/03/2024 08:05:09");
    EXPECT_EQ(celula(1, 3), "31/12/2023");

    struct Caso { QString campo; TFormatoColunaDbGrid formato; QString linha0, linha1; };
    const std::vector<Caso> casos{
        {"nmLinha", TSemFormato, "Primeira", "Segunda"},
        {"vlLinha", TFloatColumn, "1.234,56", "-0,50"},
        {"dtLinha", TDateColumn, "05/03/2024", "31/12/2023"},
        {"dtLinha", TDateTimeColumn, "05/03/2024 08:05", "31/12/2023 00:00"},
        {"dtLinha", TTimeColumn, "08:05", "00:00"},
        {"FLLINHA", TBooleanColumn, "Sim", "Não"},
    };
    for (size_t i = 0; i < casos.size(); ++i)
        AdicionaColuna(casos[i].campo, "Título " + QString::number(i), 60 + static_cast<int>(i), &grade,
                       casos[i].formato);
    ASSERT_EQ(grade.model()->columnCount(), static_cast<int>(casos.size()));
    for (size_t i = 0; i < casos.size(); ++i) {
        const int c = static_cast<int>(i);
        EXPECT_EQ(grade.model()->headerData(c, Qt::Horizontal).toString(), "Título " + QString::number(c));
        EXPECT_EQ(celula(0, c), casos[i].linha0) << casos[i].campo.toStdString();
        EXPECT_EQ(celula(1, c), casos[i].linha1) << casos[i].campo.toStdString();
        EXPECT_EQ(celula(2, c), "") << "Null";
        const bool data = casos[i].formato == TDateColumn || casos[i].formato == TDateTimeColumn ||
                          casos[i].formato == TTimeColumn;
        if (data)
            EXPECT_GE(grade.columnWidth(c), 60 + c);  // wider when the date needs it
        else
            EXPECT_EQ(grade.columnWidth(c), 60 + c);
    }
    EXPECT_EQ(grade.model()->data(grade.model()->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignRight,
              Qt::AlignRight);

    // The integer form of the format: unknown numbers show the value unformatted.
    AdicionaColuna("dtLinha", "Data", 80, &grade, 2);
    EXPECT_EQ(celula(1, 6), "31/12/2023");
    AdicionaColuna("vlLinha", "Valor", 80, &grade, 9);
    EXPECT_EQ(celula(0, 7).toDouble(), 1234.56);
    EXPECT_THROW(AdicionaColuna("naoExiste", "X", 50, &grade, TSemFormato), qrv::db::DbError);

    // Reopened and refreshed: the widths stay.
    qry->close();
    qry->open();
    qrv::ui::modeloDaGrade(grade)->atualiza();
    EXPECT_EQ(grade.columnWidth(1), 61);
    EXPECT_EQ(grade.model()->rowCount(), 3);
}

// A register gives its date columns the width it was designed with (70 px for "Nascimento"): in the
// fonts of this desktop a date and its title need more, and neither is cut.
TEST_F(Grade, DateColumnsAreWideEnoughForTheirValuesAndTitles) {
    qrv::ui::ligaGrade(grade, *qry);
    qry->open();
    qrv::ui::modeloDaGrade(grade)->atualiza();
    const std::pair<TFormatoColunaDbGrid, QString> colunas[] = {
        {TDateColumn, "Nascimento"}, {TDateTimeColumn, "Data do Pagamento"}, {TTimeColumn, "Hora"}};
    for (const auto& [formato, titulo] : colunas) AdicionaColuna("dtLinha", titulo, 40, &grade, formato);
    QFont negrito = grade.horizontalHeader()->font();
    negrito.setBold(true);
    for (int c = 0; c < 3; ++c) {
        const QString titulo = grade.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GT(grade.columnWidth(c), grade.fontMetrics().horizontalAdvance(celula(0, c)) + 6) << titulo.toStdString();
        EXPECT_GT(grade.columnWidth(c), QFontMetrics(negrito).horizontalAdvance(titulo) + 6) << titulo.toStdString();
    }
    // A wide column keeps its width.
    AdicionaColuna("dtLinha", "Data", 300, &grade, TDateColumn);
    EXPECT_EQ(grade.columnWidth(3), 300);
}

TEST_F(Grade, TheGridsCurrentRowIsTheQuerysCurrentRow) {
    auto* modelo = qrv::ui::ligaGrade(grade, *qry);
    EXPECT_THROW(AdicionaColuna("idLinha", "Id", 50, &grade, TSemFormato), qrv::db::DbError);  // closed
    qry->open();
    modelo->atualiza();
    AdicionaColuna("nmLinha", "Nome", 200, &grade, TSemFormato);
    EXPECT_EQ(grade.currentIndex().row(), 0);
    grade.selectRow(1);
    EXPECT_EQ(qry->recNo(), 1);
    EXPECT_EQ(qry->asString("nmLinha"), "Segunda");
    grade.selectRow(2);
    EXPECT_EQ(qry->asInteger("idLinha"), 3);

    QTableView semConsulta;
    EXPECT_THROW(AdicionaColuna("idLinha", "Id", 50, &semConsulta, TSemFormato), qrv::db::DbError);
}

// A long list read a page at a time: the first page at once and the exact count after it (at once
// inside a transaction; none needed when the first page is short), then each page, in the list's
// order, as the grid asks for it, on the row the clerk stands on. A reading short of its page ends
// the list, also when rows were removed since the count, or before it arrived.
TEST_F(Grade, ALongListIsReadAPageAtATime) {
    Query ins(con());
    ins.setSql("INSERT INTO teste_Grade (idLinha, nmLinha, flLinha) VALUES (:id, :nm, :fl)");
    for (int i = 4; i <= 28; ++i) ins.bind("id", i).bind("nm", QString("L%1").arg(i)).bind("fl", i % 5 == 0 ? 0 : 1).exec();
    auto* modelo = qrv::ui::ligaGrade(grade, *qry);
    const auto abre = [&] {
        qry->clear();
        qry->setSql(QString("SELECT idLinha, nmLinha FROM teste_Grade WHERE flLinha = :fl AND idLinha >= 4 "
                            "ORDER BY idLinha DESC") + qrv::ui::ModeloConsulta::kLimiteDaPagina);
        qry->bind("fl", 1);
        modelo->lePorPaginas(8, "SELECT COUNT(*) FROM teste_Grade WHERE flLinha = :fl AND idLinha >= 4");
        qry->open();
        modelo->atualiza();
    };
    const auto chaves = [&] {
        QList<int> c;
        for (int linha = 0; linha < modelo->rowCount(); ++linha) c << celula(linha, 0).toInt();
        return c;
    };
    QSignalSpy contou(modelo, &qrv::ui::ModeloConsulta::contou);
    abre();
    EXPECT_EQ(chaves(), (QList<int>{28, 27, 26, 24, 23, 22, 21, 19}));
    ASSERT_TRUE(modelo->contando());
    EXPECT_TRUE(modelo->canFetchMore({}));
    ASSERT_TRUE(contou.wait(10000));  // (the grid, given its turn, may read on meanwhile)
    EXPECT_FALSE(modelo->contando());
    EXPECT_EQ(modelo->totalDeLinhas(), 20);

    // Read on while the count is still being made.
    abre();
    grade.selectRow(5);
    for (const int lidas : {16, 20}) {
        ASSERT_TRUE(modelo->canFetchMore({}));
        modelo->fetchMore({});
        EXPECT_EQ(modelo->rowCount(), lidas);
        EXPECT_EQ(qry->asInteger("idLinha"), 22);  // still the row chosen
    }
    EXPECT_FALSE(modelo->canFetchMore({}));
    EXPECT_EQ(chaves().mid(16), (QList<int>{8, 7, 6, 4}));
    EXPECT_EQ(modelo->totalDeLinhas(), 20);
    QCoreApplication::processEvents();
    EXPECT_EQ(modelo->totalDeLinhas(), 20);

    // Rows removed before the count arrives: the end read is the list's length, and the count
    // arriving after it is of no use.
    contou.clear();
    abre();
    con().execRaw("DELETE FROM teste_Grade WHERE idLinha < 15");
    modelo->fetchMore({});
    EXPECT_EQ(chaves(), (QList<int>{28, 27, 26, 24, 23, 22, 21, 19, 18, 17, 16}));
    EXPECT_FALSE(modelo->canFetchMore({}));
    EXPECT_FALSE(modelo->contando());
    EXPECT_EQ(contou.count(), 1);
    EXPECT_EQ(modelo->totalDeLinhas(), 11);
    QCoreApplication::processEvents();
    EXPECT_EQ(modelo->totalDeLinhas(), 11);

    // Inside a transaction, whose rows no other connection sees, the count is made at once; a
    // first reading short of its page is the whole list.
    qrv::db::Transaction transacao(con());
    con().execRaw("INSERT INTO teste_Grade (idLinha, nmLinha, flLinha) VALUES (40, 'L40', 1)");
    abre();
    EXPECT_FALSE(modelo->contando());
    EXPECT_EQ(modelo->totalDeLinhas(), 12);
    con().execRaw("DELETE FROM teste_Grade WHERE idLinha < 24");
    abre();
    EXPECT_FALSE(modelo->contando());
    EXPECT_EQ(modelo->totalDeLinhas(), 5);
    transacao.rollback();
}

}  // namespace
