// The notification-list report: the readings of the cemetery's notification types in a period, the
// agreement column by the notification's type, the branch of the contract or of the sale's contract,
// and the printed list grouped by type with its counts.
#include "collection/ufrmImpNotificacao.h"
#include "reports/RelatoriosDeTeste.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace {

// Each test stores readings of notification types, opens the notification-list window on them and
// compares the rows of its query and the printed text. SetUp fixes the clock and seeds two
// contracts and two sales, with agreements placed so that a contract and its own sale give
// different answers. Readings go in through leitura, and listados presses the print button and
// then reads the query the window has filled. The last test follows the same click through the
// preview's PDF and RTF exports.
class ListaNotificacao : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The window takes its default period from this date, so both date boxes start on
        // 10/03/2024.
        defineAgora(QDateTime(QDate(2024, 3, 10), QTime(17, 0)));
        // The third value goes into flQuorvanel. Type 9 has 0 there, which keeps it out of the
        // type box and its readings out of the list.
        for (const auto& [id, nome, cemiterio] : {std::tuple{4, "Aviso de Débito", 1}, std::tuple{7, "Cobrança de Venda", 1},
                                                  std::tuple{9, "Só do Plano", 0}})
            insere("INSERT INTO cntTipoNotificacao (idTipo, nmTipo, flQuorvanel) VALUES (:i, :n, :q) RETURNING idTipo",
                   {{"i", id}, {"n", nome}, {"q", cemiterio}});
        norte = filial("NORTE");
        sul = filial("SUL");
        paula = usuario("Paula Leitora", "paula");
        const int rua1 = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        const int plano1 = insere("INSERT INTO cntContrato (cdContrato) VALUES (7001) RETURNING idContrato");
        const int plano2 = insere("INSERT INTO cntContrato (cdContrato) VALUES (7002) RETURNING idContrato");
        // Contract 1001 has an agreement of its own and 1002 has none, while sale 501 on contract
        // 1002 does. The agreement column therefore shows which of the two was consulted.
        comAcordo = contrato(1001, pessoa("Ana Titular"), norte, rua1, {{"idContratoPlano", plano1}});
        semAcordo = contrato(1002, pessoa("Bruno Titular"), sul, rua1, {{"idContratoPlano", plano2}});
        vendaComAcordo = venda(501, semAcordo, pessoa("Carla Compradora"));
        // Contract 0 means a sale without contract, so its row has empty contract and plan
        // columns.
        vendaSemAcordo = venda(502, 0, pessoa("Davi Comprador"));
        insere("INSERT INTO qrvAcordo (idContrato) VALUES (:c) RETURNING idAcordo", {{"c", comAcordo}});
        insere("INSERT INTO qrvAcordo (idVenda) VALUES (:v) RETURNING idAcordo", {{"v", vendaComAcordo}});
    }

    // A contract or sale of 0 is stored as NULL, and a reader of 0 stands for paula.
    void leitura(int tipo, int contrato, int venda, const QDateTime& quando, int quem = 0) {
        insere("INSERT INTO cntHistoricoNotificacao (idTipo, dtLeitura, idUsuarioLer, idContratoQRV, idvendaQRV) "
               "VALUES (:t, :d, :u, :c, :v) RETURNING idHistoricoNotificacao",
               {{"t", tipo}, {"d", quando}, {"u", quem ? quem : paula}, {"c", contrato ? QVariant(contrato) : QVariant()},
                {"v", venda ? QVariant(venda) : QVariant()}});
    }
    // The text reader has to be set up before the click, because the report is produced during it.
    // A caller that needs only the rows leaves texto null.
    QStringList listados(TfrmImpNotificacao& j, QString* texto = nullptr) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        if (texto) *texto = t;
        return linhas(j.qryRelatorio, {"nmTipo", "Data", "nmUsuario", "Contrato", "Acordo", "ContratoPlano", "nmPessoa", "codVenda"});
    }
    std::unique_ptr<TfrmImpNotificacao> janela() { return abre<TfrmImpNotificacao>(QStringLiteral("TfrmImpNotificacao")); }

    int norte = 0, sul = 0, paula = 0, comAcordo = 0, semAcordo = 0, vendaComAcordo = 0, vendaSemAcordo = 0;
};

// Day 10 is the day the clock is fixed on, so as(9) falls inside the default period and as(0, 0,
// 11) just past its end.
QDateTime as(int hora, int minuto = 0, int dia = 10) { return QDateTime(QDate(2024, 3, dia), QTime(hora, minuto)); }

}  // namespace

TEST_F(ListaNotificacao, AgreementIsTheContractsForTypeFourAndTheSalesForTheOthers) {
    struct Caso {
        int tipo;
        const char* sobre;
        const char* linha;
    };
    // Sale 501 gives NÃO under type 4, since its contract 1002 has no agreement, and SIM under
    // type 7, since the sale has one. Contract 1001 is the reverse: under type 7 its agreement is
    // not counted because the reading has no sale.
    const Caso casos[] = {
        {4, "contrato com acordo", "Aviso de Débito|1001|SIM|7001|Ana Titular|"},
        {4, "contrato sem acordo", "Aviso de Débito|1002|NÃO|7002|Bruno Titular|"},
        {4, "venda com acordo", "Aviso de Débito|1002|NÃO|7002|Carla Compradora|501"},
        {7, "venda com acordo", "Cobrança de Venda|1002|SIM|7002|Carla Compradora|501"},
        {7, "contrato com acordo", "Cobrança de Venda|1001|NÃO|7001|Ana Titular|"},
        {7, "venda sem acordo", "Cobrança de Venda||NÃO||Davi Comprador|502"},
    };
    auto j = janela();
    for (const Caso& c : casos) {
        // One window serves all the cases, so the earlier reading must go for the list to hold
        // exactly one row.
        con().execRaw("DELETE FROM cntHistoricoNotificacao");
        const QString sobre = c.sobre;
        // A case about a sale leaves the contract at 0, and leitura then stores NULL. The contract
        // number in its row can only come through the sale.
        const int contrato = sobre == "contrato com acordo" ? comAcordo : sobre == "contrato sem acordo" ? semAcordo : 0;
        const int venda = sobre == "venda com acordo" ? vendaComAcordo : sobre == "venda sem acordo" ? vendaSemAcordo : 0;
        leitura(c.tipo, contrato, venda, as(9));
        QStringList l = listados(*j);
        // Stops the test before first() is called on an empty list.
        ASSERT_EQ(l.size(), 1) << c.tipo << " " << c.sobre;
        QStringList colunas = l.first().split('|');
        colunas.removeAt(1);  // date and user: not the point here
        // With the date gone the user has moved down to index 1, so the same index is removed
        // again.
        colunas.removeAt(1);
        EXPECT_EQ(colunas.join('|'), QString::fromUtf8(c.linha)) << c.tipo << " " << c.sobre;
    }
}

TEST_F(ListaNotificacao, ReadingsOfThePeriodByTypeAndTheBranchOfTheContractOrOfTheSalesContract) {
    // Stored first but expected last, because the list is ordered by type name and not by
    // insertion or hour.
    leitura(7, 0, vendaComAcordo, as(23, 59));                      // the end day's last minute
    leitura(4, comAcordo, 0, as(8));
    leitura(4, 0, 0, as(9));                                        // neither contract nor sale
    leitura(4, semAcordo, 0, as(0, 0, 11));                         // after the end date
    leitura(9, comAcordo, 0, as(10));                               // a type of the plan alone
    leitura(4, comAcordo, 0, as(11), pessoa("Sem Usuário"));        // a reader who is no user

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Impressão da Lista de Notificação");
    EXPECT_EQ(itens(j->cbbTipo), (QStringList{"-- TODOS OS TIPOS --", "Aviso de Débito", "Cobrança de Venda"}));
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS --", "NORTE", "SUL"}));
    EXPECT_EQ(j->edtDe->text(), "10/03/2024");
    EXPECT_EQ(j->edtFim->text(), "10/03/2024");

    QString texto;
    // Three of the six readings remain. The one with neither contract nor sale still has its row,
    // with NÃO and the other columns empty.
    EXPECT_EQ(listados(*j, &texto), (QStringList{
                                        "Aviso de Débito|10/03/2024|Paula Leitora|1001|SIM|7001|Ana Titular|",
                                        "Aviso de Débito|10/03/2024|Paula Leitora||NÃO|||",
                                        "Cobrança de Venda|10/03/2024|Paula Leitora|1002|SIM|7002|Carla Compradora|501",
                                    }));
    EXPECT_TRUE(texto.contains("Lista de Notificação"));
    EXPECT_TRUE(texto.contains("Período De : 10/03/2024 a 10/03/2024"));
    EXPECT_TRUE(texto.contains("Filial : -- TODAS AS FILIAIS --"));
    EXPECT_TRUE(texto.contains("Tipo de Notificação : -- TODOS OS TIPOS --"));
    EXPECT_TRUE(texto.contains("Tipo : Aviso de Débito")) << texto.toStdString();
    // The count covers the rows of one type: two for Aviso de Débito, including the reading
    // without contract, and one for Cobrança de Venda.
    EXPECT_TRUE(texto.contains("Total do Tipo: 2"));
    EXPECT_TRUE(texto.contains("Tipo : Cobrança de Venda"));
    EXPECT_TRUE(texto.contains("Total do Tipo: 1"));
    // The printed columns run in another order than the query's: contract, user, date, agreement,
    // plan contract, sale, person.
    EXPECT_TRUE(texto.contains("1002 Paula Leitora 10/03/2024 SIM 7002 501 Carla Compradora")) << texto.toStdString();

    // A branch: the sale's contract counts for a sale; a reading of neither drops out.
    escolhe(j->cbbFilial, "SUL");
    // Sale 501 belongs to contract 1002, which is in SUL, so the row is found although the reading
    // itself names no contract.
    EXPECT_EQ(listados(*j, &texto), QStringList{"Cobrança de Venda|10/03/2024|Paula Leitora|1002|SIM|7002|Carla Compradora|501"});
    EXPECT_TRUE(texto.contains("Filial : SUL"));
    escolhe(j->cbbFilial, "NORTE");
    // Only the 08:00 reading of contract 1001 is left; the branch filter does not bring back the
    // plan's type or the reader who is no user.
    EXPECT_EQ(listados(*j).size(), 1);
    // The branch goes back to all before the type is tried, since NORTE has no sale reading and
    // the two filters together would list nothing.
    j->cbbFilial->setCurrentIndex(0);
    escolhe(j->cbbTipo, "Cobrança de Venda");
    EXPECT_EQ(listados(*j, &texto).size(), 1);
    EXPECT_TRUE(texto.contains("Tipo de Notificação : Cobrança de Venda"));
    j->cbbTipo->setCurrentIndex(0);
    j->edtFim->setText("11/03/2024");
    // The later end date lets in the reading of midnight on the 11th: three rows plus one.
    EXPECT_EQ(listados(*j).size(), 4);
}

// The preview of a report window writes the report windows' author, creator and subject into the
// PDF, and their creator into the RTF.
TEST_F(ListaNotificacao, ThePreviewExportsWithTheReportWindowsSettings) {
    leitura(4, comAcordo, 0, as(9));
    auto j = janela();
    const QString pdf = pasta.filePath(QStringLiteral("lista.pdf"));
    const QString rtf = pasta.filePath(QStringLiteral("lista.rtf"));
    // Modal handlers are used up in the order they are registered: first the preview, then one
    // file dialog for each export. All of them must be in place before the click, which opens the
    // preview.
    dialogos->aoAbrirModal([](QDialog& d) {
        d.findChild<QAction*>(QStringLiteral("actExportaPdf"))->trigger();
        d.findChild<QAction*>(QStringLiteral("actExportaRtf"))->trigger();
        return 0;
    });
    // The order of the paths must match the order in which the preview triggers its actions, or
    // the PDF would be written under the RTF's name. The lambda keeps a copy of the pointer, and
    // both strings outlive the click.
    for (const QString* destino : {&pdf, &rtf})
        dialogos->aoAbrirModal([destino](QDialog& d) {
            // The cast to a reference throws if the dialog that opened is not a file dialog, so a
            // wrong sequence cannot pass unnoticed.
            dynamic_cast<QFileDialog&>(d).selectFile(*destino);
            return int(QDialog::Accepted);
        });
    j->btnVisualiza->click();
    const auto info = teste::informacoesDoPdf(pdf);
    EXPECT_EQ(info.value("Author"), "DASKOR");
    EXPECT_EQ(info.value("Creator"), "Halvern");
    EXPECT_EQ(info.value("Subject"), "FastReport PDF export");
    EXPECT_TRUE(teste::textoDoPdf(pdf).contains("Ana Titular"));
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The RTF's author field holds the value that the PDF carries as Creator, not the PDF's
    // Author.
    EXPECT_TRUE(f.readAll().contains("{\\info{\\author Halvern}}"));
}
