// The analytic cash report: the period rights (own write-offs, one day, 30 days) with the mirrored
// end date and the limit messages; the list per writing-off user followed by his own summaries; the
// general summaries with the three closing lines; the paid value per invoice kind by write-off
// channel (slip, recurrence, card link, cash) less the invoices' shares of their payments' documents,
// the group's sum rounded once to the cent; a waived invoice in none of them; and the summary-only
// print.
#include "reports/RelatoriosDeTeste.h"
#include "reports/ufrmImpCaixaAnalitico.h"

#include "platform/core/Money.h"
#include "platform/report/Layout.h"
#include "platform/report/preview/ufrmPreview.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

using namespace qrv::relatorios;
using namespace qrv::janelas;

namespace {

class CaixaAnalitico : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2024, 3, 10), QTime(18, 0)));
        const int adm1 = insere("INSERT INTO tbgFilialAdministrativa (nmFilialAdministrativa) VALUES ('REGIONAL LESTE') "
                                "RETURNING idFilialAdministrativa");
        const int adm2 = insere("INSERT INTO tbgFilialAdministrativa (nmFilialAdministrativa) VALUES ('REGIONAL OESTE') "
                                "RETURNING idFilialAdministrativa");
        norte = filial("NORTE");
        sul = filial("SUL");
        oculta = filial("OCULTA");
        altera("tbgFilial", "idFilial", norte, {{"idFilialAdministrativa", adm1}});
        altera("tbgFilial", "idFilial", sul, {{"idFilialAdministrativa", adm2}});
        const int ce = estado("CE");
        fortaleza = cidade("Fortaleza", ce);
        sobral = cidade("Sobral", ce);
        c1 = contrato(1001, pessoa("Titular Um"), norte, rua("Rua A", bairro("Centro", fortaleza)));
        c2 = contrato(1002, pessoa("Titular Dois"), sul, rua("Rua B", bairro("Centro", sobral)));

        oper = usuarioDaFilial("Maria Operadora", "oper", norte);
        ana = usuarioDaFilial("Ana Caixa", "ana", norte);
        bia = usuarioDaFilial("Bia Caixa", "bia", norte);
        caio = usuarioDaFilial("Caio Caixa", "caio", sul);
        banco = usuarioDaFilial("Baixa Bancária", "banco", sul);
        recor = usuarioDaFilial("Baixa Recorrência", "recor", sul);
        usuarioDaFilial("Zeca Oculto", "zeca", oculta);
        altera("tbgFilial", "idFilial", norte, {{"idUsuarioBaixaBoleto", banco}});
        altera("tbgFilial", "idFilial", sul, {{"idUsuarioBaixaRecorrencia", recor}});
        for (int f : {norte, sul}) insere("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:u, :f) RETURNING idFilial",
                                         {{"u", oper}, {"f", f}});
        local->idUsuario = oper;
    }

    int usuarioDaFilial(const QString& nome, const QString& login, int idFilial) {
        const int id = usuario(nome, login);
        altera("segUsuario", "idPessoa", id, {{"idFilial", idFilial}});
        return id;
    }

    // A paid invoice of a contract, written off by `quem` at `onde`.
    int paga(int idContrato, int tipo, const char* valor, const QDateTime& quando, int quem, int onde) {
        const QString v = QString::fromLatin1(valor);
        const int f = fatura({"03/2024", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), v, quando, v, 0, tipo});
        altera("cntFatura", "idFatura", f, {{"idContrato", idContrato}, {"idPessoaBaixa", quem}, {"idFilialBaixa", onde}});
        return f;
    }
    // A payment settling `faturas` with documents (form, value, note).
    struct Documento {
        int forma;
        const char* valor;
        const char* obs = "";
    };
    int pagamento(const QList<int>& faturas, const QList<Documento>& docs, const QDateTime& quando) {
        const int p = insere("INSERT INTO tbgPagamento (dtPagamento) VALUES (:d) RETURNING idPagamento", {{"d", quando}});
        for (int f : faturas)
            insere("INSERT INTO tbgFaturaPagamento (idFatura, idPagamento) VALUES (:f, :p) RETURNING idPagamento", {{"f", f}, {"p", p}});
        for (const Documento& d : docs)
            insere("INSERT INTO tbgPagamentoDoc (idPagamento, idFormaPagamento, vlPagamento, dsObservacoes) VALUES (:p, :f, :v, :o) "
                   "RETURNING idPagamentoDoc",
                   {{"p", p}, {"f", d.forma}, {"v", QString::fromLatin1(d.valor)}, {"o", QString::fromUtf8(d.obs)}});
        return p;
    }

    // The fixture of the acceptance: cash, slip, recurrence and card-link write-offs, a payment of
    // three invoices (two outside the period) with two documents, a payment of two invoices of two
    // contracts with one document, and a negotiation's new invoice.
    void movimento() {
        const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
        f1 = paga(c1, 10, "100.00", dia, ana, norte);                                   // cash, no document
        f2 = paga(c1, 10, "50.00", dia.addSecs(3600), ana, norte);                      // in the period
        const int f3 = paga(c2, 10, "50.00", dia.addDays(-1), ana, norte);              // outside
        const int f4 = paga(c2, 12, "50.01", dia.addDays(-2), ana, norte);              // outside
        pagamento({f2, f3, f4}, {{1, "60.00", "Cheque 123"}, {5, "40.00"}}, dia.addSecs(3600));
        const int f5 = paga(c1, 12, "1.50", dia.addSecs(7200), bia, norte);
        const int f6 = paga(c2, 12, "1.00", dia.addSecs(9000), bia, norte);
        pagamento({f5, f6}, {{2, "2.01"}}, dia.addSecs(7200));
        // A negotiation that replaced three invoices; its new invoice paid over the counter.
        const int f7 = paga(c1, 10, "80.00", QDateTime(QDate(2024, 3, 10), QTime(23, 59)), caio, sul);
        const int n = insere("INSERT INTO qrvNegociacao (idFaturaNova) VALUES (:f) RETURNING idNegociacao", {{"f", f7}});
        for (int i = 0; i < 3; ++i)
            insere("INSERT INTO qrvFaturaNegociacao (idNegociacao, idFatura) VALUES (:n, :f) RETURNING idFaturaNegociacao",
                   {{"n", n}, {"f", f3}});
        paga(c2, 10, "60.00", dia, banco, sul);                                          // slip
        const int f9 = paga(c1, 10, "70.00", dia, recor, sul);                           // recurrence
        insere("INSERT INTO cntFaturaRecorrencia (idFatura, idRecorrencia, dtPago) VALUES (:f, 1, :d) RETURNING idFaturaRecorrencia",
               {{"f", f9}, {"d", dia}});
        const int f10 = paga(c1, 12, "40.00", dia, recor, sul);                          // card link
        insere("INSERT INTO cntFaturaVendaDireta (idFatura, idVendaDireta, dtPago) VALUES (:f, 1, :d) RETURNING idFaturaVendaDireta",
               {{"f", f10}, {"d", dia}});
        paga(c1, 10, "999.00", dia.addDays(1), ana, norte);                               // the next day
    }

    std::unique_ptr<TfrmImpCaixaAnalitico> janela() { return abre<TfrmImpCaixaAnalitico>(QStringLiteral("TfrmImpCaixaAnalitico")); }
    void visualiza(TfrmImpCaixaAnalitico& j, QString* texto = nullptr) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        if (texto) *texto = t;
    }
    static void marcaUsuarios(TfrmImpCaixaAnalitico& j, const QStringList& logins) {
        for (int i = 0; i < j.LsvUsuarios->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = j.LsvUsuarios->topLevelItem(i);
            it->setCheckState(0, logins.contains(it->text(0)) ? Qt::Checked : Qt::Unchecked);
        }
    }
    static QStringList usuarios(const TfrmImpCaixaAnalitico& j) {
        QStringList r;
        for (int i = 0; i < j.LsvUsuarios->topLevelItemCount(); ++i)
            r << j.LsvUsuarios->topLevelItem(i)->text(0) + '|' + j.LsvUsuarios->topLevelItem(i)->text(1);
        return r;
    }
    static void escolheComo(QComboBox* cbb, const QString& texto) {
        escolhe(cbb, texto);
        emit cbb->activated(cbb->currentIndex());
    }
    // The rows of an open query; the fields in `dinheiro` as money ("1.234,56").
    static QStringList linhasDe(qrv::db::Query& q, const QStringList& campos, const QStringList& dinheiro) {
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos)
                v << (dinheiro.contains(c) ? qrv::Money::fromVariant(q.value(c)).toPtBr() : q.asString(c));
            r << v.join('|');
        }
        return r;
    }
    // The rows of a data set the report was handed; the fields in `dinheiro` as money, an empty value
    // as "vazio".
    static QStringList linhasDe(const qrv::report::DataSet& d, const QStringList& campos, const QStringList& dinheiro) {
        QStringList r;
        for (int l = 0; l < d.rowCount(); ++l) {
            QStringList v;
            for (const QString& c : campos) {
                const QVariant x = d.value(l, d.fieldIndex(c));
                if (x.isNull() || !x.isValid()) v << QStringLiteral("vazio");
                else v << (dinheiro.contains(c) ? qrv::Money::fromVariant(x).toPtBr() : x.toString());
            }
            r << v.join('|');
        }
        return r;
    }
    static const qrv::report::DataSet& conjunto(const TfrmImpCaixaAnalitico& j, const QString& nome) {
        const auto d = j.frxReport.dataSet(nome);
        if (!d) throw std::runtime_error("the report has no data set " + nome.toStdString());
        return *d;
    }

    int norte = 0, sul = 0, oculta = 0, fortaleza = 0, sobral = 0, c1 = 0, c2 = 0;
    int oper = 0, ana = 0, bia = 0, caio = 0, banco = 0, recor = 0, f1 = 0, f2 = 0;
};

}  // namespace

TEST_F(CaixaAnalitico, FiltersOpenWithTheirListsAndCascades) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Caixa Analítico");
    EXPECT_EQ(j->EdtDtIni->text(), "10/03/2024");
    EXPECT_EQ(j->EdtDtFim->text(), "10/03/2024");
    EXPECT_TRUE(j->EdtDtFim->isEnabled());
    EXPECT_FALSE(j->pnlFiltrosOpcionais->isVisible());
    EXPECT_EQ(j->BtnFiltrosOpcionais->text(), ">");
    EXPECT_EQ(itens(j->cmbFilialAdministrativaDoUsuario), (QStringList{"--TODAS AS FILIAIS ADM", "REGIONAL LESTE", "REGIONAL OESTE"}));
    EXPECT_EQ(itens(j->cmbFilialAdministrativaDaBaixa), itens(j->cmbFilialAdministrativaDoUsuario));
    EXPECT_EQ(itens(j->cmbFilialDoUsuario), (QStringList{"--TODAS AS FILIAIS", "NORTE", "SUL"}));
    EXPECT_EQ(itens(j->cmbCidadeReside), (QStringList{"--TODAS AS CIDADES", "Fortaleza - CE", "Sobral - CE"}));
    // The users of the branches the operator sees, by login; Zeca's branch is not among them.
    EXPECT_EQ(usuarios(*j), (QStringList{"ANA|Ana Caixa", "BANCO|Baixa Bancária", "BIA|Bia Caixa", "CAIO|Caio Caixa",
                                         "OPER|Maria Operadora", "RECOR|Baixa Recorrência"}));

    j->BtnFiltrosOpcionais->click();
    EXPECT_TRUE(j->pnlFiltrosOpcionais->isVisible());
    EXPECT_EQ(j->BtnFiltrosOpcionais->text(), "<");
    EXPECT_EQ(textos(j->clbFiliaisDosContratos), (QStringList{"NORTE", "SUL"}));

    // The administrative branch narrows the branches and the users and clears every tick.
    marcaUsuarios(*j, {"ANA"});
    escolheComo(j->cmbFilialAdministrativaDoUsuario, "REGIONAL OESTE");
    EXPECT_EQ(itens(j->cmbFilialDoUsuario), (QStringList{"--TODAS AS FILIAIS", "SUL"}));
    EXPECT_EQ(j->cmbFilialDoUsuario->currentIndex(), 0);
    EXPECT_EQ(usuarios(*j), (QStringList{"BANCO|Baixa Bancária", "CAIO|Caio Caixa", "RECOR|Baixa Recorrência"}));
    escolheComo(j->cmbFilialAdministrativaDoUsuario, "--TODAS AS FILIAIS ADM");
    escolheComo(j->cmbFilialDoUsuario, "NORTE");
    EXPECT_EQ(usuarios(*j), (QStringList{"ANA|Ana Caixa", "BIA|Bia Caixa", "OPER|Maria Operadora"}));
    EXPECT_TRUE(qrv::ui::marcados(*j->LsvUsuarios).isEmpty());
    // Inactive users show when "Exibir somente os ativos" is cleared.
    altera("segUsuario", "idPessoa", bia, {{"dtInativo", QDateTime(QDate(2024, 1, 1), QTime(0, 0))}});
    j->ChbExibirSomenteAtivos->click();
    EXPECT_EQ(usuarios(*j).size(), 3);
    j->ChbExibirSomenteAtivos->click();
    EXPECT_EQ(usuarios(*j), (QStringList{"ANA|Ana Caixa", "OPER|Maria Operadora"}));
    escolheComo(j->cmbFilialAdministrativaDaBaixa, "REGIONAL LESTE");
    EXPECT_EQ(itens(j->cmbFilialDaBaixa), (QStringList{"--TODAS AS FILIAIS", "NORTE"}));
    j->ChbMarcaDesmarcaUsuarios->click();
    EXPECT_EQ(qrv::ui::marcados(*j->LsvUsuarios).size(), 2);
}

// The plain rules: the end date each right gives, and the limit in whole days in either order.
TEST(PeriodoDoCaixaRegras, MirroringAndLimitPerRight) {
    const struct {
        QList<int> codigos;
        bool limitado, umDia, trintaDias;
        const char* fimDe31Jan;  // the end date for a start of 31/01/2024, "" when it is typed
        int passa, recusa;       // days that pass and the first that is refused
        const char* mensagem;
    } casos[] = {
        {{}, false, false, false, "", 0, 0, ""},
        {{105010004}, true, false, false, "", 0, 0, ""},
        {{105340010}, false, true, false, "31/01/2024", 1, 2, "Você está limitado a visualização do período de 1 dia."},
        {{107051032}, false, false, true, "01/03/2024", 30, 31, "Você está limitado a visualização do período de 30 dia."},
        {{105340010, 107051032}, false, true, true, "31/01/2024", 1, 2, "Você está limitado a visualização do período de 1 dia."},
        {{105010004, 105340010, 107051032}, true, true, true, "31/01/2024", 1, 2, "Você está limitado a visualização do período de 1 dia."},
    };
    for (const auto& c : casos) {
        const PeriodoDoCaixa p = PeriodoDoCaixa::DoUsuario([&c](int codigo) { return c.codigos.contains(codigo); });
        EXPECT_EQ(p.UsuarioLimitado, c.limitado);
        EXPECT_EQ(p.RelatorioUmDia, c.umDia);
        EXPECT_EQ(p.RelatorioTrintaDia, c.trintaDias);
        EXPECT_EQ(p.DataFinalSegueInicial(), c.umDia || c.trintaDias);
        if (!p.DataFinalSegueInicial()) continue;
        EXPECT_EQ(p.EspelharData("31/01/2024").value_or("?"), QString::fromLatin1(c.fimDe31Jan));
        const QDate d(2024, 2, 28);
        EXPECT_FALSE(p.ChecarLimiteData(d, d.addDays(c.passa)));
        EXPECT_FALSE(p.ChecarLimiteData(d.addDays(c.passa), d));
        EXPECT_TRUE(p.ChecarLimiteData(d, d.addDays(c.recusa)));
        EXPECT_TRUE(p.ChecarLimiteData(d.addDays(c.recusa), d));
        EXPECT_EQ(p.MensagemDoLimite(), QString::fromUtf8(c.mensagem));
    }
    // Thirty days: a start that is no date gives no end date; one day copies the text as it is.
    const PeriodoDoCaixa trinta = PeriodoDoCaixa::DoUsuario([](int c) { return c == 107051032; });
    EXPECT_FALSE(trinta.EspelharData("31/02/2024").has_value());
    const PeriodoDoCaixa um = PeriodoDoCaixa::DoUsuario([](int c) { return c == 105340010; });
    EXPECT_EQ(um.EspelharData("31/02/2024").value_or("?"), "31/02/2024");
}

TEST_F(CaixaAnalitico, InTheMdiAreaTheFrameFollowsTheOptionalPanel) {
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    const TClasseJanela* classe = RegistroDeJanelas::procura(QStringLiteral("TfrmImpCaixaAnalitico"));
    ASSERT_NE(classe, nullptr);
    auto* j = dynamic_cast<TfrmImpCaixaAnalitico*>(classe->cria());
    ASSERT_NE(j, nullptr);
    QMdiSubWindow* sub = j->MostraNaAreaMdi(area);
    const QPoint dentro = j->pos();
    const int estreita = sub->width();
    // Without the optional filters the frame hugs the narrow window: no empty half beside it.
    EXPECT_LT(estreita - j->width(), 40);

    j->BtnFiltrosOpcionais->click();
    EXPECT_GE(sub->width() - j->width(), 0);
    EXPECT_LT(sub->width() - j->width(), 40);
    EXPECT_GT(sub->width(), estreita);
    EXPECT_EQ(j->pos(), dentro);  // the frame moved, not the window inside it

    j->BtnFiltrosOpcionais->click();
    EXPECT_EQ(sub->width(), estreita);
    EXPECT_EQ(j->pos(), dentro);
    area.closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CaixaAnalitico, RightsReadAtShowDriveTheWindow) {
    movimento();
    {   // Own write-offs only: the list holds the operator alone.
        local->Permissoes = {"105010004"};
        auto j = janela();
        EXPECT_EQ(usuarios(*j), QStringList{"OPER|Maria Operadora"});
        EXPECT_TRUE(j->EdtDtFim->isEnabled());
    }
    {   // One day: the end follows the start; a longer period typed behind the disabled edit is refused.
        local->Permissoes = {"105340010", "107051032"};
        auto j = janela();
        EXPECT_FALSE(j->EdtDtFim->isEnabled());
        EXPECT_EQ(j->EdtDtFim->text(), "10/03/2024");
        j->EdtDtIni->setText("09/03/2024");
        EXPECT_EQ(j->EdtDtFim->text(), "09/03/2024");
        marcaUsuarios(*j, {"ANA"});
        j->EdtDtFim->setText("11/03/2024");
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Você está limitado a visualização do período de 1 dia.");
    }
    {   // Thirty days: start + 30 days; 31 refused; a start that is no date leaves the end as it was.
        local->Permissoes = {"107051032"};
        auto j = janela();
        EXPECT_EQ(j->EdtDtFim->text(), "09/04/2024");
        j->EdtDtIni->setText("31/01/2024");
        EXPECT_EQ(j->EdtDtFim->text(), "01/03/2024");
        marcaUsuarios(*j, {"ANA"});
        j->EdtDtFim->setText("02/03/2024");
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Você está limitado a visualização do período de 30 dia.");
        j->EdtDtIni->setText("31/02/2024");
        EXPECT_EQ(j->EdtDtFim->text(), "02/03/2024");
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Inicial digitada é inválida!");
        j->EdtDtIni->setText("01/02/2024");
        EXPECT_EQ(j->EdtDtFim->text(), "02/03/2024");
        QString texto;
        visualiza(*j, &texto);
        EXPECT_TRUE(texto.contains("Período: 01/02/2024 a 02/03/2024")) << texto.toStdString();
    }
}

TEST_F(CaixaAnalitico, ChecksInThePartsOrder) {
    const struct {
        const char* ini;
        const char* fim;
        bool usuario;
        const char* mensagem;
    } casos[] = {
        {"  /  /    ", "31/02/2024", false, "A Data Inicial digitada é inválida!"},
        {"10/03/2024", "31/02/2024", false, "A Data Final digitada é inválida!"},
        {"10/03/2024", "10/03/2024", false, "Escolha pelo Menos um Usuário!"},
    };
    auto j = janela();
    for (const auto& c : casos) {
        j->EdtDtIni->setText(c.ini);
        j->EdtDtFim->setText(c.fim);
        marcaUsuarios(*j, c.usuario ? QStringList{"ANA"} : QStringList{});
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
}

TEST_F(CaixaAnalitico, FullReportListsEachUserWithHisSummariesAndTheGeneralPages) {
    movimento();
    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    QString texto;
    visualiza(*j, &texto);

    // The list: the whole end day, by login, date and type; the next day out.
    EXPECT_EQ(linhasDe(j->qryRelatorio, {"nmLogin", "cdContrato", "Tipo", "vlPago"}, {"vlPago"}),
              (QStringList{"ana|1001|Parcela de manutenção|100,00", "ana|1001|Parcela de manutenção|50,00",
                           "banco|1002|Parcela de manutenção|60,00", "bia|1001|Parcela de venda de produto|1,50",
                           "bia|1002|Parcela de venda de produto|1,00", "caio|1001|Negociação|80,00",
                           "recor|1001|Parcela de manutenção|70,00", "recor|1001|Parcela de venda de produto|40,00"}));
    // Bia's one document paid invoices of two contracts: listed twice, counted once.
    EXPECT_EQ(linhasDe(j->qryDocumentoUsuario, {"nmLogin", "nmFormaPagamento", "vlPagamento", "cdContrato", "qtDocumentoUsuario",
                                                "vlDocumentoUsuario"},
                       {"vlPagamento", "vlDocumentoUsuario"}),
              (QStringList{"ana|Cheque|60,00|1001|1|60,00", "ana|PIX|40,00|1001|1|40,00",
                           "bia|Cartão de Crédito/Débito|2,01|1001|1|2,01", "bia|Cartão de Crédito/Débito|2,01|1002|0|0,00"}));
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServico"), {"Tipo", "Qtd", "vlPago"}, {"vlPago"}),
              (QStringList{"Negociação|1|80,00", "Parcela de manutenção|4|280,00", "Parcela de venda de produto|3|42,50"}));
    // Every document of a payment in scope counts once, also those of invoices outside the period.
    EXPECT_EQ(linhasDe(j->qryDocumentosGeral, {"nmFormaPagamento", "Qtd", "vlPagamento"}, {"vlPagamento"}),
              (QStringList{"Cartão de Crédito/Débito|1|2,01", "Cheque|1|60,00", "PIX|1|40,00"}));
    // Channels less the documents' shares: Ana's 50,00 invoice carries 100,00 ÷ 3 = 33,33; Bia's
    // 2,01 ÷ 2 = 1,005 each, 2,01 for the group (rounded once), so 2,50 − 2,01 = 0,49. The
    // negotiation's new invoice counts the three it replaced.
    EXPECT_EQ(linhasDe(j->qryResumo_ValorPago_Tipo, {"nmTipoFatura", "Tipo", "qtd", "soma", "pgmt"}, {"soma", "pgmt"}),
              (QStringList{"Parcela de manutenção|Boleto|1|60,00|0,00", "Parcela de manutenção|Cheque|3|60,00|0,00",
                           "Parcela de manutenção|Espécie|4|230,00|33,33", "Parcela de manutenção|PIX|3|40,00|0,00",
                           "Parcela de manutenção|Recorrência|1|70,00|0,00",
                           "Parcela de venda de produto|Cartão de Crédito/Débito|2|2,01|0,00",
                           "Parcela de venda de produto|Cheque|3|60,00|0,00", "Parcela de venda de produto|Espécie|0|2,50|2,01",
                           "Parcela de venda de produto|Link/Cartão|1|40,00|0,00", "Parcela de venda de produto|PIX|3|40,00|0,00"}));

    // Each user's group, then on a new page his own summaries only.
    const QString t = texto;
    const auto pos = [&t](const char* s, int de = 0) { return t.indexOf(QString::fromUtf8(s), de); };
    const int grupoAna = pos("Usuário: Ana Caixa - ana");
    const int resumoAna = pos("Resumo do Usuário - Por Tipo", grupoAna);
    const int grupoBanco = pos("Usuário: Baixa Bancária - banco");
    ASSERT_GE(grupoAna, 0) << t.toStdString();
    EXPECT_LT(pos("QTD.: 2 MULTA : 0,00 JUROS : 0,00 TOTAL PAGO: 150,00", grupoAna), resumoAna) << t.toStdString();
    EXPECT_LT(resumoAna, grupoBanco);
    const QString blocoAna = t.mid(resumoAna, grupoBanco - resumoAna);
    EXPECT_TRUE(blocoAna.contains("Parcela de manutenção 50,00 1 50,00 Parcela de manutenção 100,00 1 100,00 TOTAL DO USUÁRIO: 2 150,00"))
        << blocoAna.toStdString();
    EXPECT_TRUE(blocoAna.contains("Cheque 60,00 10/03/2024 1001 OBS: Cheque 123")) << blocoAna.toStdString();
    EXPECT_TRUE(blocoAna.contains("TOTAL DO USUÁRIO: 2 100,00")) << blocoAna.toStdString();
    EXPECT_FALSE(blocoAna.contains("Cartão")) << blocoAna.toStdString();
    const int grupoBia = pos("Usuário: Bia Caixa - bia");
    const QString blocoBia = t.mid(grupoBia, pos("Usuário: Caio Caixa - caio") - grupoBia);
    EXPECT_TRUE(blocoBia.contains("TOTAL DO USUÁRIO: 1 2,01")) << blocoBia.toStdString();
    EXPECT_FALSE(blocoBia.contains("Cheque")) << blocoBia.toStdString();

    // The general page and its three closing lines; "Page4" with soma − pgmt.
    const int geral = pos("Caixa Analítico - Resumos Período: 10/03/2024 a 10/03/2024");
    ASSERT_GT(geral, grupoBia) << t.toStdString();
    EXPECT_TRUE(t.contains("TOTAL GERAL DOCUMENTOS: 102,01 3")) << t.toStdString();
    EXPECT_TRUE(t.contains("TOTAL GERAL DOCUMENTOS: 102,01 TOTAL GERAL RECEBIDO EM ESPÉCIE: 300,49 TOTAL GERAL SERVIÇOS: 402,50"))
        << t.toStdString();
    const int pagina4 = pos("Resumo por tipo de fatura");
    ASSERT_GT(pagina4, geral);
    EXPECT_TRUE(t.indexOf("Espécie 4 196,67 Parcela de manutenção", pagina4) > 0) << t.toStdString();
    EXPECT_TRUE(t.indexOf("Espécie 0 0,49 Parcela de venda de produto", pagina4) > 0) << t.toStdString();
    EXPECT_TRUE(t.indexOf("TOTAL: 21 569,17", pagina4) > 0) << t.toStdString();

    // Every data set, field and variable the layout reads is handed over by the window.
    const qrv::report::Report& r = j->frxReport;
    const qrv::report::NamesRead nomes = qrv::report::namesRead(r.layout());
    for (const QString& ds : nomes.dataSets) EXPECT_TRUE(r.dataSet(ds)) << ds.toStdString();
    for (auto it = nomes.fields.begin(); it != nomes.fields.end(); ++it)
        for (const QString& campo : it.value())
            EXPECT_GE(r.dataSet(it.key())->fieldIndex(campo), 0) << it.key().toStdString() << "." << campo.toStdString();
    for (const QString& v : nomes.variables) EXPECT_TRUE(r.variableNames().contains(v.toLower())) << v.toStdString();
}

TEST_F(CaixaAnalitico, OptionalFiltersNarrowEveryDataSetAndSummaryOnlyPrintsTheGeneralPage) {
    movimento();
    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    j->BtnFiltrosOpcionais->click();
    escolhe(j->cmbCidadeReside, "Sobral - CE");
    visualiza(*j);
    EXPECT_EQ(linhasDe(j->qryRelatorio, {"nmLogin", "cdContrato"}, {}), (QStringList{"banco|1002", "bia|1002"}));
    EXPECT_EQ(linhasDe(j->qryDocumentosGeral, {"nmFormaPagamento", "vlPagamento"}, {"vlPagamento"}),
              QStringList{"Cartão de Crédito/Débito|2,01"});
    escolhe(j->cmbCidadeReside, "--TODAS AS CIDADES");
    escolhe(j->cmbFilialDaBaixa, "SUL");
    marca(j->clbFiliaisDosContratos, {"NORTE"});
    visualiza(*j);
    EXPECT_EQ(linhasDe(j->qryRelatorio, {"nmLogin", "cdContrato"}, {}),
              (QStringList{"caio|1001", "recor|1001", "recor|1001"}));
    // The summaries keep to the contracts of the ticked branches as the list does.
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServico"), {"Tipo", "Qtd", "vlPago"}, {"vlPago"}),
              (QStringList{"Negociação|1|80,00", "Parcela de manutenção|1|70,00", "Parcela de venda de produto|1|40,00"}));
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServicoUsuario"), {"Tipo", "Qtd"}, {}),
              (QStringList{"Negociação|1", "Parcela de manutenção|1", "Parcela de venda de produto|1"}));
    EXPECT_EQ(linhasDe(j->qryResumo_ValorPago_Tipo, {"nmTipoFatura", "Tipo", "qtd", "soma"}, {"soma"}),
              (QStringList{"Parcela de manutenção|Espécie|3|80,00", "Parcela de manutenção|Recorrência|1|70,00",
                           "Parcela de venda de produto|Link/Cartão|1|40,00"}));
    escolhe(j->cmbFilialDaBaixa, "--TODAS AS FILIAIS");
    marca(j->clbFiliaisDosContratos, {});
    escolhe(j->cmbFilialAdministrativaDaBaixa, "REGIONAL LESTE");
    visualiza(*j);
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServico"), {"Tipo", "Qtd"}, {}), (QStringList{"Parcela de manutenção|2", "Parcela de venda de produto|2"}));
    escolhe(j->cmbFilialAdministrativaDaBaixa, "--TODAS AS FILIAIS ADM");

    // Summary only: the general page alone, from the two data sets it reads.
    j->chkApenasResumo->click();
    QString texto;
    visualiza(*j, &texto);
    EXPECT_EQ(j->frxReport.prepared().pageCount(), 1);
    EXPECT_TRUE(texto.contains("Caixa Analítico - Resumos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTAL GERAL SERVIÇOS: 402,50")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Usuário: ")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Resumo por tipo de fatura")) << texto.toStdString();
    EXPECT_FALSE(j->qryRelatorio.isOpen());
    EXPECT_FALSE(j->qryResumo_ValorPago_Tipo.isOpen());
}

// Payments of several invoices with one or several documents, and a waived invoice: the documents
// cover the paid value of a kind and channel by the group's sum of the invoices' shares, rounded once
// (33,33 + 33,33 + 33,34 paid by one document of 100,00 leave nothing "em espécie"), and the waiver,
// which gives a payment date with 0,00 paid, is no write-off in any data set.
TEST_F(CaixaAnalitico, DocumentsCoverTheirGroupRoundedOnceAndAWaiverIsNoWriteOff) {
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const int a1 = paga(c1, 10, "33.33", dia, ana, norte);
    const int a2 = paga(c1, 10, "33.33", dia.addSecs(60), ana, norte);
    const int a3 = paga(c2, 10, "33.34", dia.addSecs(120), ana, norte);
    pagamento({a1, a2, a3}, {{5, "100.00"}}, dia);
    const int p1 = paga(c1, 12, "10.00", dia.addSecs(3600), ana, norte);
    const int p2 = paga(c2, 12, "10.01", dia.addSecs(3660), ana, norte);
    pagamento({p1, p2}, {{1, "15.00", "Cheque 77"}, {5, "5.01"}}, dia.addSecs(3600));
    const int b1 = paga(c2, 11, "50.00", dia.addSecs(7200), bia, norte);
    pagamento({b1}, {{2, "30.00"}}, dia.addSecs(7200));
    const int dispensada = fatura({"04/2024", QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "80.00"});
    altera("cntFatura", "idFatura", dispensada, {{"idContrato", c1}});
    dispensa(dispensada, dia.addSecs(10800), ana);

    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    QString texto;
    visualiza(*j, &texto);
    EXPECT_EQ(linhasDe(j->qryRelatorio, {"nmLogin", "cdContrato", "Tipo", "vlPago"}, {"vlPago"}),
              (QStringList{"ana|1001|Parcela de manutenção|33,33", "ana|1001|Parcela de manutenção|33,33",
                           "ana|1002|Parcela de manutenção|33,34", "ana|1001|Parcela de venda de produto|10,00",
                           "ana|1002|Parcela de venda de produto|10,01", "bia|1002|Parcela de venda de jazigo|50,00"}));
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServicoUsuario"), {"idPessoaBaixa", "Tipo", "vlPago", "Qtd", "Total"}, {"vlPago", "Total"}),
              (QStringList{QString::number(ana) + "|Parcela de manutenção|33,33|2|66,66", QString::number(ana) + "|Parcela de manutenção|33,34|1|33,34",
                           QString::number(ana) + "|Parcela de venda de produto|10,00|1|10,00",
                           QString::number(ana) + "|Parcela de venda de produto|10,01|1|10,01",
                           QString::number(bia) + "|Parcela de venda de jazigo|50,00|1|50,00"}));
    // A document paying invoices of two contracts lists under each, counted once.
    EXPECT_EQ(linhasDe(j->qryDocumentoUsuario, {"nmLogin", "nmFormaPagamento", "vlPagamento", "cdContrato", "qtDocumentoUsuario",
                                                "vlDocumentoUsuario"},
                       {"vlPagamento", "vlDocumentoUsuario"}),
              (QStringList{"ana|PIX|100,00|1001|1|100,00", "ana|PIX|100,00|1002|0|0,00", "ana|Cheque|15,00|1001|1|15,00",
                           "ana|Cheque|15,00|1002|0|0,00", "ana|PIX|5,01|1001|1|5,01", "ana|PIX|5,01|1002|0|0,00",
                           "bia|Cartão de Crédito/Débito|30,00|1002|1|30,00"}));
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServico"), {"Tipo", "Qtd", "vlPago", "vlFatura"}, {"vlPago", "vlFatura"}),
              (QStringList{"Parcela de manutenção|3|100,00|100,00", "Parcela de venda de jazigo|1|50,00|50,00",
                           "Parcela de venda de produto|2|20,01|20,01"}));
    EXPECT_EQ(linhasDe(j->qryDocumentosGeral, {"nmFormaPagamento", "Qtd", "vlPagamento"}, {"vlPagamento"}),
              (QStringList{"Cartão de Crédito/Débito|1|30,00", "Cheque|1|15,00", "PIX|2|105,01"}));
    // The three maintenance invoices are covered by their 100,00; the two sale invoices by their two
    // documents (10,005 each, 20,01 together); the plot installment keeps 20,00 in cash.
    EXPECT_EQ(linhasDe(j->qryResumo_ValorPago_Tipo, {"nmTipoFatura", "Tipo", "qtd", "soma", "pgmt"}, {"soma", "pgmt"}),
              (QStringList{"Parcela de manutenção|PIX|3|100,00|0,00", "Parcela de venda de jazigo|Cartão de Crédito/Débito|1|30,00|0,00",
                           "Parcela de venda de jazigo|Espécie|1|50,00|30,00", "Parcela de venda de produto|Cheque|2|15,00|0,00",
                           "Parcela de venda de produto|PIX|2|5,01|0,00"}));
    EXPECT_TRUE(texto.contains("TOTAL GERAL DOCUMENTOS: 150,01 TOTAL GERAL RECEBIDO EM ESPÉCIE: 20,00 TOTAL GERAL SERVIÇOS: 170,01"))
        << texto.toStdString();
}

// An invoice's share of its payment's documents in whole cents, half away from zero, the same on both
// backends; 2,01 ÷ 2 is where a binary double (1,00499…) rounds the other way.
TEST_F(CaixaAnalitico, ShareOfTheDocumentsInCentsRoundsHalfAwayFromZero) {
    const struct {
        const char* valor;
        int divisor;
        qlonglong centavos;
    } casos[] = {
        {"2.01", 2, 101}, {"100.00", 3, 3333}, {"0.05", 2, 3}, {"0.03", 2, 2}, {"-2.01", 2, -101},
        {"200.00", 3, 6667}, {"0.0149", 1, 1}, {"0.0150", 1, 2}, {"10.00", 1, 1000},
    };
    for (const auto& c : casos) {
        const QVariant v = valor("SELECT fnCentavosDaDivisao(CAST(:v AS NUMERIC(19,4)), :n)",
                                 {{"v", QString::fromLatin1(c.valor)}, {"n", c.divisor}});
        EXPECT_EQ(v.toLongLong(), c.centavos) << c.valor << " / " << c.divisor;
    }
    EXPECT_TRUE(valor("SELECT fnCentavosDaDivisao(NULL, 2)").isNull());
}

// Where a statement that reads its rows once could part from one that reads them row by row: the
// contract of a sale's installment (the sale's, the lowest of two sales), of an invoice in no booklet
// and of a booklet invoice carrying another key; an invoice settled by two payments; a negotiation's
// new invoice paid with an ordinary one in one payment with one document; a user who writes off for
// two channels, the debit channel, and a recurrence user's invoice with no charge row.
TEST_F(CaixaAnalitico, ContractsPaymentsAndChannelsOfEveryKindOfWriteOff) {
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const int debi = usuarioDaFilial("Débito Automático", "debi", sul);
    altera("tbgFilial", "idFilial", oculta, {{"idUsuarioBaixaDebito", debi}, {"idUsuarioBaixaRecorrencia", banco}});
    const auto vinculaVenda = [this](int fatura, int venda) {
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", fatura}, {"v", venda}});
    };
    // A sale installment carrying 1001's key: 1002's, by its sale.
    const int v2 = venda(702, c2);
    const int sv = paga(c1, 12, "25.00", dia, ana, norte);
    vinculaVenda(sv, v2);
    // An installment of two sales, of 1002 and 1001: the lower contract key.
    const int dupla = paga(0, 12, "15.00", dia.addSecs(60), ana, norte);
    altera("cntFatura", "idFatura", dupla, {{"idContrato", QVariant()}});
    vinculaVenda(dupla, v2);
    vinculaVenda(dupla, venda(701, c1));
    // In no booklet and no sale: the key it was created with; in 1001's booklet with 1002's key: 1001's.
    paga(c2, 10, "12.00", dia.addSecs(120), bia, norte);
    const int noCarne = paga(c2, 10, "13.00", dia.addSecs(180), bia, norte);
    insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", carne(c1, 2024)}, {"f", noCarne}});
    // Settled by two payments: one of its own (cheque 30,00), one shared with the sale installment (PIX 20,00).
    const int duasVezes = paga(c1, 10, "50.00", dia.addSecs(240), ana, norte);
    pagamento({duasVezes}, {{1, "30.00", "Cheque 9"}}, dia.addSecs(240));
    pagamento({duasVezes, sv}, {{5, "20.00"}}, dia.addSecs(240));
    // A negotiation of two installments; its new invoice paid with an ordinary one, one document of 100,00.
    const int nova = paga(c1, 10, "70.00", dia.addSecs(300), caio, sul);
    const int n = insere("INSERT INTO qrvNegociacao (idFaturaNova) VALUES (:f) RETURNING idNegociacao", {{"f", nova}});
    for (int i = 0; i < 2; ++i)
        insere("INSERT INTO qrvFaturaNegociacao (idNegociacao, idFatura) VALUES (:n, :f) RETURNING idFaturaNegociacao", {{"n", n}, {"f", sv}});
    const int comNova = paga(c2, 11, "30.00", dia.addSecs(300), caio, sul);
    pagamento({nova, comNova}, {{3, "100.00"}}, dia.addSecs(300));
    // Channels: Banco is the slip user of NORTE and the recurrence user of OCULTA (slip first); Débito
    // the debit user; Recor's invoice without a charge row is "Recorrência".
    paga(c1, 10, "61.00", dia, banco, sul);
    paga(c2, 12, "62.00", dia, debi, sul);
    paga(c2, 10, "63.00", dia, recor, sul);

    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    QString texto;
    visualiza(*j, &texto);
    EXPECT_EQ(linhasDe(j->qryRelatorio, {"nmLogin", "cdContrato", "Tipo", "vlPago"}, {"vlPago"}),
              (QStringList{"ana|1002|Parcela de venda de produto|25,00", "ana|1001|Parcela de venda de produto|15,00",
                           "ana|1001|Parcela de manutenção|50,00", "banco|1001|Parcela de manutenção|61,00",
                           "bia|1002|Parcela de manutenção|12,00", "bia|1001|Parcela de manutenção|13,00",
                           "caio|1001|Negociação|70,00", "caio|1002|Parcela de venda de jazigo|30,00",
                           "debi|1002|Parcela de venda de produto|62,00", "recor|1002|Parcela de manutenção|63,00"}));
    EXPECT_EQ(linhasDe(j->qryDocumentoUsuario, {"nmLogin", "nmFormaPagamento", "vlPagamento", "cdContrato", "qtDocumentoUsuario",
                                                "vlDocumentoUsuario"},
                       {"vlPagamento", "vlDocumentoUsuario"}),
              (QStringList{"ana|Cheque|30,00|1001|1|30,00", "ana|PIX|20,00|1001|1|20,00", "ana|PIX|20,00|1002|0|0,00",
                           "caio|Depósito Bancário/PIX|100,00|1001|1|100,00", "caio|Depósito Bancário/PIX|100,00|1002|0|0,00"}));
    const auto de = [](int usuario, const char* resto) { return QString::number(usuario) + '|' + QString::fromUtf8(resto); };
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServicoUsuario"), {"idPessoaBaixa", "Tipo", "vlPago", "Qtd", "Total"}, {"vlPago", "Total"}),
              (QStringList{de(ana, "Parcela de manutenção|50,00|1|50,00"), de(ana, "Parcela de venda de produto|15,00|1|15,00"),
                           de(ana, "Parcela de venda de produto|25,00|1|25,00"), de(bia, "Parcela de manutenção|12,00|1|12,00"),
                           de(bia, "Parcela de manutenção|13,00|1|13,00"), de(caio, "Negociação|70,00|1|70,00"),
                           de(caio, "Parcela de venda de jazigo|30,00|1|30,00"), de(banco, "Parcela de manutenção|61,00|1|61,00"),
                           de(recor, "Parcela de manutenção|63,00|1|63,00"), de(debi, "Parcela de venda de produto|62,00|1|62,00")}));
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServico"), {"Tipo", "Qtd", "vlPago", "vlFatura"}, {"vlPago", "vlFatura"}),
              (QStringList{"Negociação|1|70,00|70,00", "Parcela de manutenção|5|199,00|199,00", "Parcela de venda de jazigo|1|30,00|30,00",
                           "Parcela de venda de produto|3|102,00|102,00"}));
    EXPECT_EQ(linhasDe(j->qryDocumentosGeral, {"nmFormaPagamento", "Qtd", "vlPagamento"}, {"vlPagamento"}),
              (QStringList{"Cheque|1|30,00", "Depósito Bancário/PIX|1|100,00", "PIX|1|20,00"}));
    // The invoice settled by two payments is a row per payment (its documents' 50,00 shared by 1 and
    // by 2 invoices); the new invoice of the negotiation counts the two it replaced among the
    // documents, its companion one; the plot installment's 30,00 is covered by its share of 50,00.
    EXPECT_EQ(linhasDe(j->qryResumo_ValorPago_Tipo, {"nmTipoFatura", "Tipo", "qtd", "soma", "pgmt"}, {"soma", "pgmt"}),
              (QStringList{"Parcela de manutenção|Boleto|1|61,00|0,00", "Parcela de manutenção|Cheque|1|30,00|0,00",
                           "Parcela de manutenção|Depósito Bancário/PIX|2|100,00|0,00", "Parcela de manutenção|Espécie|2|195,00|125,00",
                           "Parcela de manutenção|PIX|2|20,00|0,00", "Parcela de manutenção|Recorrência|1|63,00|0,00",
                           "Parcela de venda de jazigo|Depósito Bancário/PIX|1|100,00|0,00", "Parcela de venda de produto|Débito|1|62,00|0,00",
                           "Parcela de venda de produto|Espécie|2|40,00|10,00", "Parcela de venda de produto|PIX|2|20,00|0,00"}));
    EXPECT_TRUE(texto.contains("TOTAL GERAL DOCUMENTOS: 150,00 TOTAL GERAL RECEBIDO EM ESPÉCIE: 251,00 TOTAL GERAL SERVIÇOS: 401,00"))
        << texto.toStdString();
}

// The recurrence user's write-offs take their channel from their paid charges alone: a paid card
// recurrence before a paid payment link, an unpaid charge none; an invoice whose payment registered
// no document keeps its whole value on its channel. The general documents count a payment's
// documents when one of its invoices is written off with a known kind, in the period or not: not
// when its invoices are one of no kind and a deleted one.
TEST_F(CaixaAnalitico, ChannelsByPaidChargesAndDocumentsOfPaymentsWithAnInvoiceOfKnownKind) {
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const auto cobranca = [this](const QString& tabela, int fatura, const QVariant& pago) {
        insere(QStringLiteral("INSERT INTO %1 (idFatura, %2, dtPago) VALUES (:f, 1, :d) RETURNING idFatura")
                   .arg(tabela, tabela == QLatin1String("cntFaturaRecorrencia") ? QStringLiteral("idRecorrencia") : QStringLiteral("idVendaDireta")),
               {{"f", fatura}, {"d", pago}});
    };
    const QVariant naoPaga(QMetaType(QMetaType::QDateTime));
    const int link = paga(c1, 10, "11.00", dia, recor, sul);
    cobranca("cntFaturaRecorrencia", link, naoPaga);
    cobranca("cntFaturaVendaDireta", link, dia);
    const int ambas = paga(c1, 10, "12.00", dia, recor, sul);
    cobranca("cntFaturaRecorrencia", ambas, dia);
    cobranca("cntFaturaVendaDireta", ambas, dia);
    const int nenhuma = paga(c2, 10, "13.00", dia, recor, sul);
    cobranca("cntFaturaRecorrencia", nenhuma, naoPaga);
    cobranca("cntFaturaVendaDireta", nenhuma, naoPaga);
    // Settled by a payment that registered no document: its whole value stays on its channel.
    pagamento({paga(c2, 10, "14.00", dia, recor, sul)}, {}, dia);
    // A payment of an invoice of no kind and a deleted one; another of an invoice of no kind and one
    // of a known kind written off before the period.
    const int semTipo = paga(c1, 12, "20.00", dia, ana, norte);
    const int excluida = paga(c1, 10, "5.00", dia.addDays(-5), ana, norte);
    altera("cntFatura", "idFatura", semTipo, {{"idTipoFatura", QVariant(QMetaType(QMetaType::Int))}});
    altera("cntFatura", "idFatura", excluida, {{"flExcluida", 1}});
    pagamento({semTipo, excluida}, {{1, "25.00", "Cheque 5"}}, dia);
    const int outraSemTipo = paga(c2, 12, "30.00", dia, ana, norte);
    altera("cntFatura", "idFatura", outraSemTipo, {{"idTipoFatura", QVariant(QMetaType(QMetaType::Int))}});
    const int antes = paga(c2, 11, "40.00", dia.addDays(-5), ana, norte);
    pagamento({outraSemTipo, antes}, {{5, "70.00"}}, dia);

    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    visualiza(*j);
    EXPECT_EQ(linhasDe(j->qryDocumentosGeral, {"nmFormaPagamento", "Qtd", "vlPagamento"}, {"vlPagamento"}), (QStringList{"PIX|1|70,00"}));
    // The second payment's document goes to the plot installment's kind, with the two invoices it paid.
    EXPECT_EQ(linhasDe(j->qryResumo_ValorPago_Tipo, {"nmTipoFatura", "Tipo", "qtd", "soma", "pgmt"}, {"soma", "pgmt"}),
              (QStringList{"Parcela de manutenção|Link/Cartão|1|11,00|0,00", "Parcela de manutenção|Recorrência|3|39,00|0,00",
                           "Parcela de venda de jazigo|PIX|2|70,00|0,00"}));
}

// The first pages are the list: the users' and general summaries follow it and their statements run
// when the layout reaches their pages, not before the preview shows; with the summaries alone, the
// general page is the first and is read at once.
TEST_F(CaixaAnalitico, TheSummariesStatementsRunWhenTheLayoutReachesTheirPages) {
    movimento();
    // Ana's group runs past the pages the preview counts before it shows: 6,000 more of her write-offs.
    qrv::db::Query copias(con());
    copias.setSql(QStringLiteral("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, dtPago, vlPago, idPessoaBaixa, "
                              "idFilialBaixa, idTipoFatura, flExcluida) "
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                              "SELECT F.idContrato, F.cdReferencia, F.dtVencimento, F.vlFatura, F.dtPago, F.vlPago, F.idPessoaBaixa, "
                              "F.idFilialBaixa, F.idTipoFatura, F.flExcluida FROM cntFatura F CROSS JOIN n WHERE F.idFatura = %1")
                       .arg(f1));
    ASSERT_EQ(copias.exec(), 6000);
    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    bool listaAoAbrir = false, resumosAoAbrir = true, resumosNoFim = false;
    QStringList ultima;
    // The summaries by kind are grouped from the list's rows, also when the layout reaches them:
    // each is one, made or not as asked.
    const auto porTipo = [&j](bool feitos) {
        bool todos = true;
        for (const char* nome : {"ResumoServicoUsuario", "ResumoServico"}) {
            const auto* d = dynamic_cast<const qrv::report::DataSetMadeOnRead*>(j->frxReport.dataSet(nome).get());
            todos = todos && d && d->isMade() == feitos;
        }
        return todos;
    };
    dialogos->aoAbrirModal([&](QDialog& preview) {
        listaAoAbrir = j->qryRelatorio.isOpen();
        for (qrv::db::Query* q : {&j->qryDocumentoUsuario, &j->qryResumoServico, &j->qryDocumentosGeral, &j->qryResumo_ValorPago_Tipo})
            resumosAoAbrir = resumosAoAbrir && !q->isOpen();
        resumosAoAbrir = resumosAoAbrir && porTipo(false);
        vaiParaAUltimaPagina(preview);
        resumosNoFim = j->qryResumo_ValorPago_Tipo.isOpen() && j->qryDocumentosGeral.isOpen() && porTipo(true);
        ultima = textosDaPaginaMostrada(preview);
        return QDialog::Accepted;
    });
    j->btnVisualiza->click();
    ASSERT_EQ(dialogos->modaisPendentes(), 0) << "no preview";
    EXPECT_TRUE(listaAoAbrir);
    EXPECT_TRUE(resumosAoAbrir);
    EXPECT_TRUE(resumosNoFim);
    // The last page ("Page4") as the whole report prints it, the 6,000 cash write-offs of 100,00 counted.
    EXPECT_TRUE(ultima.join(' ').contains(QStringLiteral("TOTAL: 6021 "))) << ultima.join('|').toStdString();

    // Summaries only: the general page is the first and is read at once.
    j->chkApenasResumo->click();
    bool geralAoAbrir = false;
    dialogos->aoAbrirModal([&](QDialog&) {
        geralAoAbrir = j->qryResumoServico.isOpen();
        return QDialog::Accepted;
    });
    j->btnVisualiza->click();
    EXPECT_TRUE(geralAoAbrir);
}

// The summaries read the invoices' own cash rows where no filter asks for the contract: those rows
// are the full view's, column for column (kind, class, values, writer, branches), for an invoice in a
// booklet, of a sale, a negotiation's new one, with interest and fine, a waived one; and neither view
// holds a deleted invoice or one not paid.
TEST_F(CaixaAnalitico, TheInvoicesOwnCashRowsAreTheFullViewsRows) {
    movimento();
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const int doCarne = paga(c2, 10, "13.00", dia, bia, sul);
    insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", carne(c1, 2024)}, {"f", doCarne}});
    const int daVenda = paga(c1, 12, "25.00", dia, ana, norte);
    insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", daVenda}, {"v", venda(702, c2)}});
    const int comJuros = paga(c1, 10, "52.10", dia, ana, norte);
    altera("cntFatura", "idFatura", comJuros, {{"vlJurosPago", "0.50"}, {"vlMultaPago", "1.60"}, {"vlFatura", "50.00"}});
    const int excluida = paga(c1, 10, "9.00", dia, ana, norte);
    altera("cntFatura", "idFatura", excluida, {{"flExcluida", 1}});
    fatura({"05/2024", QDateTime(QDate(2024, 5, 1), QTime(0, 0)), "30.00"});
    const int dispensada = fatura({"04/2024", QDateTime(QDate(2024, 4, 1), QTime(0, 0)), "80.00"});
    dispensa(dispensada, dia, ana);

    const QStringList campos{"idFatura", "idTipoFatura", "idTipo", "Tipo", "cdReferencia", "dtPago", "vlFatura", "vlPago", "vlJuros",
                             "vlMulta", "vlPagoNegociacao", "idPessoaBaixa", "idFilialBaixa", "idFilialAdministrativaBaixa"};
    const auto de = [&](const char* visao) {
        qrv::db::Query q(con());
        q.setSql(QStringLiteral("SELECT %1 FROM %2 ORDER BY idFatura").arg(campos.join(QStringLiteral(", ")), QLatin1String(visao)));
        q.open();
        return linhas(q, campos);
    };
    const QStringList daFatura = de("vwCaixaAnaliticoFatura");
    EXPECT_EQ(daFatura, de("vwcaixaAnaliticoQuorvanel"));
    EXPECT_EQ(daFatura.size(), 15);
    const auto linhaDe = [&daFatura](int id) {
        for (const QString& l : daFatura)
            if (l.section('|', 0, 0) == QString::number(id)) return l;
        return QString();
    };
    EXPECT_EQ(linhaDe(comJuros).section('|', 6, 11), QStringLiteral("50,00|52,10|0,50|1,60|52,10|") + QString::number(ana));
    EXPECT_EQ(linhaDe(dispensada).section('|', 7, 7), QStringLiteral("0,00"));
    EXPECT_TRUE(linhaDe(excluida).isEmpty());
}

// The list reads its payment dates as text: each reads as the view's own column, to the second (one
// paid at 23:59 of the last day included), in the list's order, and prints as before.
TEST_F(CaixaAnalitico, TheListsPaymentDatesReadAsTheViewsColumn) {
    movimento();
    paga(c1, 10, "7.00", QDateTime(QDate(2024, 3, 10), QTime(14, 25, 36)), ana, norte);
    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    QString texto;
    visualiza(*j, &texto);
    qrv::db::Query v(con());
    v.setSql(QStringLiteral("SELECT V.nmLogin, V.vlPago, V.dtPago FROM vwcaixaAnaliticoQuorvanel V WHERE V.dtPago >= :de AND V.dtPago < :ate"));
    v.bind("de", QDateTime(QDate(2024, 3, 10), QTime(0, 0))).bind("ate", QDateTime(QDate(2024, 3, 11), QTime(0, 0)));
    v.open();
    QStringList daVisao = linhasDe(v, {"nmLogin", "vlPago", "dtPago"}, {"vlPago"});
    QStringList daLista = linhasDe(j->qryRelatorio, {"nmLogin", "vlPago", "dtPago"}, {"vlPago"});
    EXPECT_TRUE(daLista.contains("ana|7,00|2024-03-10 14:25:36")) << daLista.join('\n').toStdString();
    EXPECT_TRUE(daLista.contains("caio|80,00|2024-03-10 23:59:00")) << daLista.join('\n').toStdString();
    std::sort(daVisao.begin(), daVisao.end());
    std::sort(daLista.begin(), daLista.end());
    EXPECT_EQ(daLista, daVisao);
    EXPECT_TRUE(texto.contains("10/03/2024 14:25")) << texto.toStdString();
}

// The summaries by kind of the full print are grouped from the list's rows: the general one gives the
// rows of the summary-only print's statement, field for field; the user's one groups by user, kind and
// paid value. An invoice of no kind and one with no paid value group apart, after the others on
// PostgreSQL and before them on SQLite, as the statements order them; the paid values of a kind sum
// those it has, and interest, fine and invoice value sum to the cent.
TEST_F(CaixaAnalitico, TheSummariesByKindGroupTheListsRowsAsTheStatementsDo) {
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const int comJuros = paga(c1, 10, "33.33", dia, ana, norte);
    altera("cntFatura", "idFatura", comJuros, {{"vlJurosPago", "0.50"}, {"vlMultaPago", "1.60"}, {"vlFatura", "31.23"}});
    paga(c1, 10, "33.33", dia.addSecs(60), ana, norte);
    paga(c2, 10, "33.34", dia.addSecs(120), ana, norte);
    const int semTipo = paga(c1, 10, "20.00", dia.addSecs(180), ana, norte);
    altera("cntFatura", "idFatura", semTipo, {{"idTipoFatura", QVariant(QMetaType(QMetaType::Int))}});
    const int semValor = paga(c2, 10, "7.00", dia.addSecs(240), ana, norte);
    altera("cntFatura", "idFatura", semValor, {{"vlPago", QVariant(QMetaType(QMetaType::Double))}});
    const int nova = paga(c1, 10, "10.00", dia.addSecs(300), ana, norte);
    insere("INSERT INTO qrvNegociacao (idFaturaNova) VALUES (:f) RETURNING idNegociacao", {{"f", nova}});
    const int comMulta = paga(c2, 12, "5.00", dia.addSecs(360), ana, norte);
    altera("cntFatura", "idFatura", comMulta, {{"vlMultaPago", "0.25"}});
    paga(c2, 10, "33.33", dia.addSecs(420), bia, norte);

    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    visualiza(*j);
    const bool postgres = teste::backendDosTestes() == qrv::db::Backend::PostgreSQL;
    const QString a = QString::number(ana) + '|';
    const QStringList semTipoDaAna{a + "vazio|20,00|1|20,00"};
    const QStringList manutencao{a + "Parcela de manutenção|33,33|2|66,66", a + "Parcela de manutenção|33,34|1|33,34"};
    const QStringList manutencaoSemValor{a + "Parcela de manutenção|vazio|1|vazio"};
    const QStringList porUsuario = (postgres ? QStringList{} : semTipoDaAna) + QStringList{a + "Negociação|10,00|1|10,00"} +
                                   (postgres ? manutencao + manutencaoSemValor : manutencaoSemValor + manutencao) +
                                   QStringList{a + "Parcela de venda de produto|5,00|1|5,00"} + (postgres ? semTipoDaAna : QStringList{}) +
                                   QStringList{QString::number(bia) + "|Parcela de manutenção|33,33|1|33,33"};
    EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServicoUsuario"), {"idPessoaBaixa", "Tipo", "vlPago", "Qtd", "Total"}, {"vlPago", "Total"}),
              porUsuario);

    const QStringList campos{"Tipo", "Qtd", "vlPago", "vlFatura", "TotalJuros", "TotalMulta"};
    const QStringList dinheiro{"vlPago", "vlFatura", "TotalJuros", "TotalMulta"};
    const QStringList geral = linhasDe(conjunto(*j, "ResumoServico"), campos, dinheiro);
    const QStringList semTipoGeral{"vazio|1|20,00|20,00|0,00|0,00"};
    const QStringList comTipo{"Negociação|1|10,00|10,00|0,00|0,00", "Parcela de manutenção|5|133,33|138,23|0,50|1,60",
                              "Parcela de venda de produto|1|5,00|5,00|0,00|0,25"};
    EXPECT_EQ(geral, postgres ? comTipo + semTipoGeral : semTipoGeral + comTipo);
    j->chkApenasResumo->click();
    visualiza(*j);
    EXPECT_EQ(linhasDe(qrv::report::QueryDataSet(j->qryResumoServico), campos, dinheiro), geral);
}

// The list orders its logins and, within a user's moment, its kinds as a Brazilian reader expects
// (accents and letter case ignored), the kind of a negotiation's new invoice among the others.
TEST_F(CaixaAnalitico, TheListOrdersLoginsAndKindsByTheirNamesAsAReaderExpects) {
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const int eder = usuarioDaFilial("Éder Caixa", "éder", norte);
    const int dora = usuarioDaFilial("Dora Caixa", "Dora", norte);
    altera("cntTipoFatura", "idTipoFatura", 11, {{"nmTipoFatura", "Ágio de jazigo"}});
    for (int quem : {recor, eder, dora, ana}) paga(c1, 10, "10.00", dia, quem, norte);
    const int nova = paga(c1, 10, "20.00", dia.addSecs(60), ana, norte);
    insere("INSERT INTO qrvNegociacao (idFaturaNova) VALUES (:f) RETURNING idNegociacao", {{"f", nova}});
    paga(c1, 11, "30.00", dia.addSecs(60), ana, norte);
    paga(c1, 12, "40.00", dia.addSecs(60), ana, norte);

    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    visualiza(*j);
    EXPECT_EQ(linhasDe(j->qryRelatorio, {"nmLogin", "Tipo", "vlPago"}, {"vlPago"}),
              (QStringList{"ana|Parcela de manutenção|10,00", "ana|Ágio de jazigo|30,00", "ana|Negociação|20,00",
                           "ana|Parcela de venda de produto|40,00", "Dora|Parcela de manutenção|10,00", "éder|Parcela de manutenção|10,00",
                           "recor|Parcela de manutenção|10,00"}));
}

TEST_F(CaixaAnalitico, TheUsersDocumentsListByLoginDateAndFormInNameOrder) {
    // Logins and forms whose stored order differs from the reader's: "Dora" before "ana" by code
    // point, "éder" after both; the form codes 1, 3, 4, 5 name Cheque, Depósito, Cartão de Débito, PIX.
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const int eder = usuarioDaFilial("Éder Caixa", "éder", norte);
    const int dora = usuarioDaFilial("Dora Caixa", "Dora", norte);
    pagamento({paga(c1, 10, "10.00", dia, eder, norte)}, {{1, "10.00"}}, dia);
    pagamento({paga(c1, 10, "20.00", dia, dora, norte)}, {{5, "20.00"}}, dia);
    pagamento({paga(c1, 10, "30.00", dia.addSecs(60), ana, norte)}, {{1, "5.00"}, {5, "6.00"}, {4, "7.00"}, {3, "12.00"}},
              dia.addSecs(60));
    pagamento({paga(c1, 10, "9.00", dia, ana, norte)}, {{5, "9.00"}}, dia);

    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    visualiza(*j);
    EXPECT_EQ(linhasDe(j->qryDocumentoUsuario, {"nmLogin", "nmFormaPagamento", "vlPagamento"}, {"vlPagamento"}),
              (QStringList{"ana|PIX|9,00", "ana|Cartão de Débito|7,00", "ana|Cheque|5,00", "ana|Depósito Bancário/PIX|12,00",
                           "ana|PIX|6,00", "Dora|PIX|20,00", "éder|Cheque|10,00"}));
}

// Each written-off invoice lists once with the contract it belongs to (the booklet's, else the lowest
// of its sales', else its own key), and the filters by the contract's city and branch, the list's and
// the summaries', follow that contract: an invoice in another contract's booklet, of another
// contract's sale, of a sale without contract, its contract's own, a negotiation's new one, and one
// with no contract at all (listed without one, and left out by a filter of the contract).
TEST_F(CaixaAnalitico, EachInvoiceListsOnceWithItsContractAndTheContractsFiltersFollowIt) {
    const QDateTime dia(QDate(2024, 3, 10), QTime(9, 0));
    const int noCarne = paga(c2, 10, "11.00", dia, ana, norte);
    insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", carne(c1, 2024)}, {"f", noCarne}});
    const auto vinculaVenda = [this](int fatura, int venda) {
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", fatura}, {"v", venda}});
    };
    const int daVenda = paga(c1, 12, "12.00", dia.addSecs(60), ana, norte);
    vinculaVenda(daVenda, venda(702, c2));
    const int vendaSemContrato = paga(c2, 12, "13.00", dia.addSecs(120), ana, norte);
    vinculaVenda(vendaSemContrato, venda(703, 0));
    paga(c2, 10, "14.00", dia.addSecs(180), ana, norte);
    const int nova = paga(c1, 10, "15.00", dia.addSecs(240), ana, norte);
    insere("INSERT INTO qrvNegociacao (idFaturaNova) VALUES (:f) RETURNING idNegociacao", {{"f", nova}});
    const int semContrato = paga(c1, 10, "16.00", dia.addSecs(300), ana, norte);
    altera("cntFatura", "idFatura", semContrato, {{"idContrato", QVariant()}});
    pagamento({noCarne, semContrato}, {{1, "27.00"}}, dia.addSecs(300));

    auto j = janela();
    j->ChbMarcaDesmarcaUsuarios->click();
    j->BtnFiltrosOpcionais->click();
    struct Caso {
        const char* cidade;
        QStringList filiais;
        QStringList lista, resumo, documentos;
    };
    const QList<Caso> casos{
        {"--TODAS AS CIDADES",
         {},
         {"1001|Parcela de manutenção|11,00", "1002|Parcela de venda de produto|12,00", "1002|Parcela de venda de produto|13,00",
          "1002|Parcela de manutenção|14,00", "1001|Negociação|15,00", "|Parcela de manutenção|16,00"},
         {"Negociação|1|15,00", "Parcela de manutenção|3|41,00", "Parcela de venda de produto|2|25,00"},
         {"1001|27,00", "|27,00"}},
        {"Fortaleza - CE",
         {},
         {"1001|Parcela de manutenção|11,00", "1001|Negociação|15,00"},
         {"Negociação|1|15,00", "Parcela de manutenção|1|11,00"},
         {"1001|27,00"}},
        {"--TODAS AS CIDADES",
         {"SUL"},
         {"1002|Parcela de venda de produto|12,00", "1002|Parcela de venda de produto|13,00", "1002|Parcela de manutenção|14,00"},
         {"Parcela de manutenção|1|14,00", "Parcela de venda de produto|2|25,00"},
         {}},
    };
    for (const Caso& c : casos) {
        escolhe(j->cmbCidadeReside, QString::fromUtf8(c.cidade));
        marca(j->clbFiliaisDosContratos, c.filiais);
        visualiza(*j);
        const std::string onde = std::string(c.cidade) + ' ' + c.filiais.join(',').toStdString();
        EXPECT_EQ(linhasDe(j->qryRelatorio, {"cdContrato", "Tipo", "vlPago"}, {"vlPago"}), c.lista) << onde;
        EXPECT_EQ(linhasDe(conjunto(*j, "ResumoServico"), {"Tipo", "Qtd", "vlPago"}, {"vlPago"}), c.resumo) << onde;
        QStringList documentos = linhasDe(j->qryDocumentoUsuario, {"cdContrato", "vlPagamento"}, {"vlPagamento"});
        documentos.sort();
        EXPECT_EQ(documentos, c.documentos) << onde;
    }
}
