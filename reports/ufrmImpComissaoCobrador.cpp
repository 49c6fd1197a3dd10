/*
 * Works out what each collector earns for the invoices they wrote off in the period, and the
 * manager's share of it, per collector and per write-off branch. MontaConsultas copies the ticked
 * keys and opens a single query that joins booklet and plot-sale invoices. MontaPremiacao reads it
 * once, finds the rate of each invoice, groups the rows and fills three data sets in memory, which
 * AjustaRelatorio attaches. When an invoice fits more than one rate, MontaPremiacao leaves the
 * reason in m_recusa and ResultadoImprimivel shows it and refuses to print.
 */
#include "reports/ufrmImpComissaoCobrador.h"

#include "ui_ufrmImpComissaoCobrador.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/Extenso.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/ItemComChave.h"
#include "platform/report/Report.h"
#include "records/cntFatura.h"
#include "reports/ListasDePremiacao.h"
#include "reports/Premiacoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

QRV_REGISTRA_JANELA(TfrmImpComissaoCobrador)

using qrv::Money;
using namespace qrv::janelas;

namespace {

// MontaPremiacao adds its rows by position, so the order here and in its addRow calls must change
// together; the same holds for the two lists below.
const QStringList& camposComissaoCobrador() {
    static const QStringList c{QStringLiteral("Valor"), QStringLiteral("Qtd"),  QStringLiteral("Total"), QStringLiteral("Fator"),
                               QStringLiteral("Comissao"), QStringLiteral("Tipo"), QStringLiteral("nmUsuario"), QStringLiteral("idTipo")};
    return c;
}
// Extenso spells out Comissao, the collector's own amount, and not ComissaoGerad.
const QStringList& camposResumoCobrador() {
    static const QStringList c{QStringLiteral("nmUsuario"), QStringLiteral("Total"), QStringLiteral("Comissao"), QStringLiteral("Extenso"),
                               QStringLiteral("cpf"),       QStringLiteral("Cidade"), QStringLiteral("Qtd"),     QStringLiteral("ComissaoGerad")};
    return c;
}
// There is no Comissao here: a branch row carries just the manager's share, and Extenso spells out
// that amount.
const QStringList& camposResumoFilialCobrador() {
    static const QStringList c{QStringLiteral("nmFilial"), QStringLiteral("Total"), QStringLiteral("Extenso"),
                               QStringLiteral("Cidade"),   QStringLiteral("Qtd"),   QStringLiteral("ComissaoGerad")};
    return c;
}

// "Fortaleza - CE"; empty when the branch has no address.
QString cidadeDoCobrador(const QString& cidade, const QString& uf) {
    if (cidade.trimmed().isEmpty()) return {};
    return cidade.trimmed() + QStringLiteral(" - ") + uf.trimmed();
}

// A missing amount becomes a null variant, so the report can tell "no rate" from an amount of
// zero.
QVariant valorOuVazioCobrador(const std::optional<Money>& m) { return m ? QVariant::fromValue(*m) : QVariant(); }

// The invoices of one part (booklet or sale) with their kind: the text bound to both parts.
QString faturasDoCarneCobrador(const QString& periodo) {
    // A reference containing "00/" marks the annual kind. With '00/2024' on an associate plan the
    // row gets flAnual 1 and idTipo -2; with '05/2024' on a plan that is not associate it gets
    // flAnual 0 and idTipo -4. These keys must equal those MontaTipo puts in the list, since the
    // filter on X.idTipo compares them.
    return QString::fromUtf8(
               "SELECT F.idFatura, F.vlPago, F.idPessoaBaixa, F.idFilialBaixa, CO.idFilial AS idFilialContrato, 0 AS flJazigo, "
               "CASE WHEN F.cdReferencia LIKE '%00/%' THEN 1 ELSE 0 END AS flAnual, P.flAssociado, "
               "CASE WHEN F.cdReferencia LIKE '%00/%' THEN CASE WHEN P.flAssociado = 1 THEN -2 ELSE -3 END "
               "ELSE CASE WHEN P.flAssociado = 1 THEN 0 ELSE -4 END END AS idTipo, "
               "CASE WHEN F.cdReferencia LIKE '%00/%' THEN CASE WHEN P.flAssociado = 1 "
               "THEN 'Carnê - Manutenção Com 25% de Desconto Associado' ELSE 'Carnê - Manutenção Com 25% de Desconto Particular' END "
               "ELSE CASE WHEN P.flAssociado = 1 THEN 'Carnê - Manutenção Associado' ELSE 'Carnê - Manutenção Particular' END END AS Tipo "
               "FROM cntFatura F "
               "JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura "
               "JOIN qrvCarne C ON C.idCarne = FC.idCarne "
               "JOIN qrvContrato CO ON CO.idContrato = C.idContrato "
               "JOIN qrvPlanoManutencao P ON P.idPlanoManutencao = CO.idPlanoManutencao "
               "WHERE ") + qrv::registros::faturas::FaturaPaga(QStringLiteral("F")) +
           periodo;
}

// A plot-sale invoice counts once, under the first plot item of its sale.
QString faturasDaVendaCobrador(const QString& periodo) {
    // The columns must keep the order of the booklet part, because UNION ALL matches them by
    // position. If a sale has items 12, 15 and 18 and just the last two are plots, MIN picks 15,
    // so joining the items cannot multiply the invoice. A sale without a plot item finds no match
    // and drops out.
    return QString::fromUtf8(
               "SELECT F.idFatura, F.vlPago, F.idPessoaBaixa, F.idFilialBaixa, CO.idFilial AS idFilialContrato, 1 AS flJazigo, "
               "0 AS flAnual, 0 AS flAssociado, I.idItem AS idTipo, 'Venda - ' || I.nmItem AS Tipo "
               "FROM cntFatura F "
               "JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura "
               "JOIN qrvVenda V ON V.idVenda = FV.idVenda "
               "JOIN qrvContrato CO ON CO.idContrato = V.idContrato "
               "JOIN qrvItem I ON I.idItem = (SELECT MIN(IV.idItem) FROM qrvItemVenda IV JOIN qrvItem IJ ON IJ.idItem = IV.idItem "
               "WHERE IV.idVenda = V.idVenda AND IJ.flJazigo = 1) "
               "WHERE ") + qrv::registros::faturas::FaturaPaga(QStringLiteral("F")) +
           periodo;
}

}  // namespace

TfrmImpComissaoCobrador::TfrmImpComissaoCobrador(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpComissaoCobrador>()) {
    // The member pointers below are copied from the generated form, so they are valid only after
    // setupUi.
    ui->setupUi(this);
    cbbEmpresa = ui->cbbEmpresa;
    cbbFilial = ui->cbbFilial;
    clbCobradores = ui->clbCobradores;
    chkMarcarCobradores = ui->chkMarcarCobradores;
    clbFiliaisContrato = ui->clbFiliaisContrato;
    chkChbMarcaDesmarcaFiliais = ui->chkChbMarcaDesmarcaFiliais;
    clbTipo = ui->clbTipo;
    chkMarcaTodosTipo = ui->chkMarcaTodosTipo;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(chkMarcarCobradores, clbCobradores);
    LigaMarcarTodos(chkChbMarcaDesmarcaFiliais, clbFiliaisContrato);
    LigaMarcarTodos(chkMarcaTodosTipo, clbTipo);
    LigaVisualiza(btnVisualiza);
    // The branch list depends on the company and the collector list on both, so the branches are
    // refilled first; the other way round, collectors would be filtered by a branch of the
    // previous company.
    connect(cbbEmpresa, &QComboBox::currentIndexChanged, this, qrv::guarded([this] {
                MontaFilial();
                MontaCobrador();
            }));
    // Needed for a branch picked by the user; when the company changes, the handler above does
    // this step itself.
    connect(cbbFilial, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaCobrador(); }));
}

TfrmImpComissaoCobrador::~TfrmImpComissaoCobrador() = default;

// The first three calls must keep this order, because each list is filtered by the selection in
// the ones before it.
void TfrmImpComissaoCobrador::MontaFiltros() {
    MontaEmpresa();
    MontaFilial();
    MontaCobrador();
    MontaFiliaisDoContrato();
    MontaTipo();
}

void TfrmImpComissaoCobrador::MontaEmpresa() { qrv::relatorios::MontaEmpresasAtivas(cbbEmpresa, QStringLiteral("-- TODAS AS EMPRESAS --")); }

void TfrmImpComissaoCobrador::MontaFilial() {
    // Refilling the combo changes its current index, which would run MontaCobrador on a
    // half-filled list. Both callers run it themselves once this method is done.
    const QSignalBlocker bloqueio(cbbFilial);
    // Index 0 is the "all" row and -1 means no selection; both give 0, which makes the first half
    // of the OR in the query true and lifts the filter.
    const int empresa = cbbEmpresa->currentIndex() > 0 ? CbbChave(cbbEmpresa) : 0;
    MontaCbbDaConsulta(cbbFilial,
                       QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE (:empresa = 0 OR idEmpresa = :empresa) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QStringLiteral("-- TODAS AS FILIAIS --"), 0,
                       {{QStringLiteral("empresa"), empresa}});
}

// Lists the users of group 83 for the chosen company and branch. MontaRelatorio repeats the group
// test, so the two must change together or the list would offer people the report leaves out.
void TfrmImpComissaoCobrador::MontaCobrador() {
    qrv::db::Query q(DM->ADOConnection1);
    const int empresa = cbbEmpresa->currentIndex() > 0 ? CbbChave(cbbEmpresa) : 0;
    const int filial = cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0;
    // EXISTS keeps a user to one row whatever the number of matching group rows. The LEFT JOIN
    // keeps users without a branch while no company is chosen; once one is, their null idEmpresa
    // fails the test.
    q.setSql(QStringLiteral("SELECT U.idPessoa, U.nmUsuario FROM vwUsuario U LEFT JOIN tbgFilial FI ON FI.idFilial = U.idFilial "
                            "WHERE EXISTS (SELECT 1 FROM segUsuarioGrupo UG WHERE UG.idPessoa = U.idPessoa AND UG.idGrupo = 83) "
                            "AND (:empresa = 0 OR FI.idEmpresa = :empresa) AND (:filial = 0 OR U.idFilial = :filial) "
                            "ORDER BY U.nmLogin"));
    q.bind({{QStringLiteral("empresa"), empresa}, {QStringLiteral("filial"), filial}});
    MontaClb(QStringLiteral("idPessoa"), QStringLiteral("nmUsuario"), clbCobradores, q, true, true);
}

void TfrmImpComissaoCobrador::MontaFiliaisDoContrato() { MontaFiliaisDoRamo(clbFiliaisContrato); }

// Fills one list from two sources: the active plot items of the database, then the four booklet
// kinds, which exist only as fixed keys in the code.
void TfrmImpComissaoCobrador::MontaTipo() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idItem, nmItem FROM qrvItem WHERE flJazigo = 1 AND flDesativado = 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmItem")));
    MontaClb(QStringLiteral("idItem"), QStringLiteral("nmItem"), clbTipo, q, true, true);
    // The keys are zero or negative and share the list and the column idTipo with the item keys.
    // They and the texts repeat the CASE expressions of faturasDoCarneCobrador.
    const QList<QPair<int, QString>> manutencao{{0, QString::fromUtf8("Carnê - Manutenção Associado")},
                                                 {-4, QString::fromUtf8("Carnê - Manutenção Particular")},
                                                 {-2, QString::fromUtf8("Carnê - Manutenção Com 25% de Desconto Associado")},
                                                 {-3, QString::fromUtf8("Carnê - Manutenção Com 25% de Desconto Particular")}};
    for (const auto& [chave, texto] : manutencao) {
        // Passing the list to the constructor appends the item and gives the list ownership, so
        // nothing here deletes it.
        auto* item = new QListWidgetItem(texto, clbTipo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only for an item that has a check state, so it must be set even to
        // show the item unticked.
        item->setCheckState(Qt::Unchecked);
        qrv::ui::defineChave(*item, chave);
    }
}

// Both dates must be readable before MontaRelatorio turns their text into the limits of the
// period.
bool TfrmImpComissaoCobrador::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtFim, QString::fromUtf8("A Data Digitada é inválida!")),
                          DataObrigatoria(edtDe, QString::fromUtf8("A Data Digitada é inválida!"))});
}

void TfrmImpComissaoCobrador::MontaConsultas() {
    // MontaRelatorio filters by these copies, so they must be taken before it runs.
    idFiliaisContrato = ChavesClb(clbFiliaisContrato);
    idUsuariosCobradores = ChavesClb(clbCobradores);
    idTipo = ChavesClb(clbTipo);
    MontaRelatorio();
}

// Two sets of conditions are needed because they apply at different levels: the period tests F,
// which exists only inside each part of the union, and the others test the joined result outside
// it.
void TfrmImpComissaoCobrador::MontaRelatorio() {
    CondicoesDoFiltro periodo;
    periodo.periodo(QStringLiteral("F.dtPago"), DataDoFiltro(edtDe->text()), DataDoFiltro(edtFim->text()), QStringLiteral("pago"));
    CondicoesDoFiltro filtros;
    // Company and branch here are those of the collector's own record, not of the contract or of
    // the write-off; the contract's branch has its own condition on X.
    filtros.escolha(QStringLiteral("FI.idEmpresa"), cbbEmpresa, QStringLiteral("empresa"))
        .escolha(QStringLiteral("U.idFilial"), cbbFilial, QStringLiteral("filial"))
        .chaves(QStringLiteral("U.idPessoa"), idUsuariosCobradores, QStringLiteral("cobrador"))
        .chaves(QStringLiteral("X.idFilialContrato"), idFiliaisContrato, QStringLiteral("filialContrato"))
        .chaves(QStringLiteral("X.idTipo"), idTipo, QStringLiteral("tipo"));
    qryRelatorio.close();
    qryRelatorio.clear();
    // FI is the collector's branch and supplies flTulom and the collector's city; FB is the branch
    // that wrote the invoice off and supplies the name and city of the branch summary.
    qryRelatorio.add(QStringLiteral(
        "SELECT X.idFatura, X.vlPago, X.flJazigo, X.flAnual, X.flAssociado, X.idTipo, X.Tipo, U.idPessoa, U.nmUsuario, PF.cdCPF, "
        "CASE WHEN FI.idRamoDeAtividade = 2 THEN 1 ELSE 0 END AS flTulom, EU.nmCidade AS nmCidadeCobrador, EU.sgEstado AS sgEstadoCobrador, "
        "FB.idFilial AS idFilialBaixa, FB.nmFilial AS nmFilialBaixa, EB.nmCidade AS nmCidadeBaixa, EB.sgEstado AS sgEstadoBaixa FROM ("));
    // Both parts receive the same period text with the same parameter names, so one bind serves
    // the two.
    qryRelatorio.add(faturasDoCarneCobrador(periodo.texto()));
    qryRelatorio.add(QStringLiteral("UNION ALL"));
    qryRelatorio.add(faturasDaVendaCobrador(periodo.texto()));
    // The inner joins keep just invoices written off by a user with a branch. CPF, addresses and
    // write-off branch come by LEFT JOIN, so a gap in them leaves fields empty and does not lose
    // the invoice.
    qryRelatorio.add(QStringLiteral(
        ") X JOIN vwUsuario U ON U.idPessoa = X.idPessoaBaixa "
        "JOIN tbgFilial FI ON FI.idFilial = U.idFilial "
        "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = U.idPessoa "
        "LEFT JOIN vwEndereco EU ON EU.idLogradouro = FI.idLogradouro "
        "LEFT JOIN tbgFilial FB ON FB.idFilial = X.idFilialBaixa "
        "LEFT JOIN vwEndereco EB ON EB.idLogradouro = FB.idLogradouro "
        "WHERE EXISTS (SELECT 1 FROM segUsuarioGrupo UG WHERE UG.idPessoa = U.idPessoa AND UG.idGrupo = 83)") +
                     filtros.texto());
    // MontaPremiacao keeps groups in the order it first meets them, so this clause sets the
    // printed order: collector, kind, then paid value. The keys after each name separate people or
    // kinds that share a name.
    qryRelatorio.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("U.nmUsuario")) + QStringLiteral(", U.idPessoa, ") +
                     qrv::db::nameOrder(QStringLiteral("X.Tipo")) + QStringLiteral(", X.idTipo, X.vlPago, X.idFatura"));
    // The two sets are bound one after the other on the same query, so their parameter names must
    // stay distinct.
    qryRelatorio.bind(periodo.parametros());
    qryRelatorio.bind(filtros.parametros());
    AbreConsulta(qryRelatorio);
}

bool TfrmImpComissaoCobrador::ResultadoImprimivel() {
    if (MontaPremiacao()) return true;
    MSG_OK(m_recusa, true);
    return false;
}

// Reads the invoices once into groups, then turns the groups into amounts. Nothing is written to
// the data set members until the reading has ended, so a refusal leaves them as they were. No
// invoices at all gives three empty sets and true.
bool TfrmImpComissaoCobrador::MontaPremiacao() {
    using namespace qrv::relatorios;
    // The groups keep pointers to these rates until the end of the method, so the vector must not
    // be changed or released earlier.
    const std::vector<TaxaDeCobrador> taxas = TaxasDeCobrador(DM->ADOConnection1);
    // A group of the detail: one collector, kind and paid value; for the branch summary also the
    // write-off branch, the manager's share rounded per group.
    struct Grupo {
        int idPessoa = 0;
        QString nmUsuario, tipo;
        QVariant idTipo;
        Money valor, total;
        int qtd = 0;
        // Null when no rate fits: the group is still printed and counted, but earns nothing.
        const TaxaDeCobrador* taxa = nullptr;
    };
    // Serves both summaries; for a branch, cpf and comissao stay unused.
    struct Resumo {
        QString nome, cpf, cidade;
        Money total, comissao, gerad;
        int qtd = 0;
    };
    std::vector<Grupo> grupos;
    QHash<QString, size_t> indiceGrupo;
    std::vector<Resumo> cobradores;
    QHash<int, size_t> indiceCobrador;
    QHash<QString, Grupo> gruposDaFilial;  // key: filial|group
    // A QHash has no usable order, so this list and ordemFiliais remember the keys as they are
    // first met.
    QStringList ordemDaFilial;
    QHash<QString, Resumo> filiais;
    QStringList ordemFiliais;

    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next()) {
        // These five values are all that the rate lookup receives about an invoice.
        FaturaDoCobrador f;
        f.jazigo = qryRelatorio.asInteger(QStringLiteral("flJazigo")) != 0;
        f.tulom = qryRelatorio.asInteger(QStringLiteral("flTulom")) != 0;
        f.anual = qryRelatorio.asInteger(QStringLiteral("flAnual")) != 0;
        f.associado = qryRelatorio.asInteger(QStringLiteral("flAssociado")) != 0;
        f.vlPago = qryRelatorio.asMoney(QStringLiteral("vlPago"));
        const QList<const TaxaDeCobrador*> achadas = TaxasDaFatura(taxas, f);
        const QString nome = qryRelatorio.asString(QStringLiteral("nmUsuario"));
        const int idPessoa = qryRelatorio.asInteger(QStringLiteral("idPessoa"));
        // More than one fitting rate would leave the amount to chance, so the message names them
        // and the collector and the run ends.
        if (achadas.size() > 1) {
            QStringList numeros;
            for (const TaxaDeCobrador* t : achadas) numeros << QString::number(t->id);
            m_recusa = QString::fromUtf8("As taxas nº %1 servem às mesmas faturas do cobrador %2 (%3): corrija-as em Taxas Comissão "
                                         "Cobrador. Nada foi impresso.")
                           .arg(numeros.join(QStringLiteral(", ")), nome, DescricaoDaFatura(f));
            return false;
        }
        // Collector 7 with kind -4 gives "7|-4|" followed by the paid value. These three parts
        // settle the flags and the value used in the lookup, so the rate found for the first
        // invoice holds for the whole group.
        const QString chave = QStringLiteral("%1|%2|%3").arg(idPessoa).arg(qryRelatorio.asString(QStringLiteral("idTipo")), f.vlPago.toDbString());
        // Starts with a count and total of zero and is copied into both groupings; the current
        // invoice is added afterwards, also when the group is new.
        Grupo base;
        base.idPessoa = idPessoa;
        base.nmUsuario = nome;
        base.tipo = qryRelatorio.asString(QStringLiteral("Tipo"));
        base.idTipo = qryRelatorio.asInteger(QStringLiteral("idTipo"));
        base.valor = f.vlPago;
        base.taxa = achadas.isEmpty() ? nullptr : achadas.first();
        if (!indiceGrupo.contains(chave)) {
            indiceGrupo.insert(chave, grupos.size());
            grupos.push_back(base);
        }
        // Taken after push_back, which may move the elements and would leave an earlier reference
        // dangling.
        Grupo& g = grupos[indiceGrupo.value(chave)];
        ++g.qtd;
        g.total += f.vlPago;
        if (!indiceCobrador.contains(idPessoa)) {
            indiceCobrador.insert(idPessoa, cobradores.size());
            Resumo r;
            r.nome = nome;
            r.cpf = qrv::formataCPF(qryRelatorio.asString(QStringLiteral("cdCPF")));
            r.cidade = cidadeDoCobrador(qryRelatorio.asString(QStringLiteral("nmCidadeCobrador")),
                                        qryRelatorio.asString(QStringLiteral("sgEstadoCobrador")));
            cobradores.push_back(r);
        }
        const QString filial = qryRelatorio.asString(QStringLiteral("idFilialBaixa"));
        if (!filiais.contains(filial)) {
            Resumo r;
            r.nome = qryRelatorio.asString(QStringLiteral("nmFilialBaixa"));
            r.cidade = cidadeDoCobrador(qryRelatorio.asString(QStringLiteral("nmCidadeBaixa")), qryRelatorio.asString(QStringLiteral("sgEstadoBaixa")));
            filiais.insert(filial, r);
            ordemFiliais << filial;
        }
        // The group key already uses '|', so '#' marks where the branch ends: "4#7|-4|..." gives
        // back branch 4 when it is split below.
        const QString chaveDaFilial = filial + QLatin1Char('#') + chave;
        if (!gruposDaFilial.contains(chaveDaFilial)) {
            gruposDaFilial.insert(chaveDaFilial, base);
            ordemDaFilial << chaveDaFilial;
        }
        Grupo& gf = gruposDaFilial[chaveDaFilial];
        ++gf.qtd;
        gf.total += f.vlPago;
    }

    m_comissao = std::make_shared<qrv::report::MemoryDataSet>(camposComissaoCobrador());
    for (const Grupo& g : grupos) {
        // Both stay empty without a rate, so the detail shows blank cells and not zeros.
        std::optional<Money> fator, comissao;
        if (g.taxa) {
            fator = g.taxa->valor;
            // The rate is an amount per invoice, not a percentage of the total: 20 invoices of
            // 45.00 at a rate of 1.50 show a total of 900.00 and a commission of 30.00.
            comissao = g.taxa->valor * g.qtd;
        }
        m_comissao->addRow({QVariant::fromValue(g.valor), g.qtd, QVariant::fromValue(g.total), valorOuVazioCobrador(fator),
                            valorOuVazioCobrador(comissao), g.tipo, g.nmUsuario, g.idTipo});
        // The collector's lines in the order of the detail: the first group of each comes first.
        Resumo& r = cobradores[indiceCobrador.value(g.idPessoa)];
        r.total += g.total;
        r.qtd += g.qtd;
        if (g.taxa) {
            r.comissao += *comissao;
            // The manager's share is a percentage of the commission, not of the money collected.
            r.gerad += PercentualNoCentavo(*comissao, g.taxa->percentual);
        }
    }
    // Repeats the calculation on the groups split by write-off branch. A group spread over two
    // branches is rounded in two pieces here and in one above, so the manager's totals of the two
    // summaries can differ by cents.
    for (const QString& chave : ordemDaFilial) {
        const Grupo& g = gruposDaFilial.value(chave);
        // The part before '#' is a key inserted while reading, so operator[] finds an existing
        // entry and does not create an unnamed one.
        Resumo& r = filiais[chave.section('#', 0, 0)];
        r.total += g.total;
        r.qtd += g.qtd;
        if (g.taxa) r.gerad += PercentualNoCentavo(g.taxa->valor * g.qtd, g.taxa->percentual);
    }

    m_resumoCobrador = std::make_shared<qrv::report::MemoryDataSet>(camposResumoCobrador());
    // The words are made from the finished sum, so this loop must follow the one over grupos.
    for (const Resumo& r : cobradores)
        m_resumoCobrador->addRow({r.nome, QVariant::fromValue(r.total), QVariant::fromValue(r.comissao), qrv::valorPorExtenso(r.comissao), r.cpf,
                                  r.cidade, r.qtd, QVariant::fromValue(r.gerad)});
    auto resumoFilial = std::make_shared<qrv::report::MemoryDataSet>(camposResumoFilialCobrador());
    for (const QString& f : ordemFiliais) {
        const Resumo& r = filiais.value(f);
        resumoFilial->addRow({r.nome, QVariant::fromValue(r.total), qrv::valorPorExtenso(r.gerad), r.cidade, r.qtd, QVariant::fromValue(r.gerad)});
    }
    // The rows were added in the order in which the branches first appeared, which follows the
    // collectors, so they are sorted by branch name for printing.
    m_resumoFilial = qrv::report::sortedCopy(*resumoFilial, {{QStringLiteral("nmFilial")}});
    return true;
}

QList<TfrmRelatorioPai::Variavel> TfrmImpComissaoCobrador::Variaveis() const {
    return {{QStringLiteral("Periodo"), QString::fromUtf8("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()}};
}

// The three sets exist only after MontaPremiacao has returned true, so this step must come after
// ResultadoImprimivel.
void TfrmImpComissaoCobrador::AjustaRelatorio(qrv::report::Report& relatorio) {
    relatorio.setDataSet(QStringLiteral("Comissao"), m_comissao);
    relatorio.setDataSet(QStringLiteral("ComissaoResumoCobrador"), m_resumoCobrador);
    relatorio.setDataSet(QStringLiteral("ComissaoResumoFilial"), m_resumoFilial);
}
