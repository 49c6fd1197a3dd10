// Benchmark: three reports on a portfolio of 10,000 and of 100,000 contracts (bench/CarteiraDeContratos.h:
// 48 monthly installments each, payments of one and of two installments with none, one or two
// documents, write-offs by the slip, debit and recurrence users, waivers, agreements and negotiations
// of May 2024, sales, ten branches), each through its real window driven offscreen, on SQLite and,
// when a PostgreSQL server is given as the tests take it (QRV_TEST_PGSERVIDOR, account from
// QRV_DB_USUARIO), on PostgreSQL:
//  * "Relatório de Adimplência", "&Visualiza Lista" of every type and branch, plots acquired from 2000
//    to today, as the window opens otherwise ("Com Fone SMS" ticked: every holder has one);
//  * its "Excel Monest" sheet, with the same filters;
//  * "Caixa Analítico" of May 2024, every user ticked, the full report;
//  * "Contratos Cadastrados", plots acquired from 2000 to today.
// For each, in a process of its own (this program, run again with --filho), so that the peaks of
// memory do not mix:
//  (a) the report's own statements: the window's queries run again exactly as its view wrote them
//      (text and values), after the view, one after the other; a data set the window makes in C++
//      from rows a statement read, in place of a statement of its own (the delinquency's summary, the
//      cash's summaries by kind), is made again from them as the window makes it, timed with that
//      statement;
//  (b) the bare read of the same rows, timed in turns with (a): plain indexed SELECTs that return the
//      rows of the report's detail data sets, one for each row those print, with the columns read
//      straight from the base tables (plain joins only: no subquery, apply, function, aggregate or
//      grouping). What the report computes per row (the sums of a contract's overdue invoices, its
//      events and newest notes, a write-off's channel, a payment's share) and its
//      summaries of a few rows are left out: that is the work the goal bounds.
//        - delinquency: the list's rows, the contracts and sales it shows (the same filters) with the
//          person, branch, status, address, plot, collector and plan-contract columns; and the
//          summary's rows, the same contracts and sales with its columns;
//        - analytic cash: the invoices paid in the month by the ticked users, with their contract
//          (booklet, sale or own key), kind, writing-off user and user's branch; and the documents
//          of their payments (the users' lists of documents);
//        - contract list: the contracts acquired in the period with plan contract, holder, branch,
//          plan and the plan contract's cemetery service;
//  (c) the time from the click on the window's button to the preview showing its first page (the
//      preview's page label holding a picture, on screen);
//  (d) the export: PDF from the preview's menu, and the delinquency window's own sheet (Monest);
//  (e) the peak resident memory of the process (VmHWM) after the preview, its export or the sheet.
// The goals, printed with their figures and bench/Metas.h's verdict:
//  * each report's statements at most 3x the bare read of the same rows, at both sizes;
//  * the preview's first page within 1 s at 100,000 contracts, for the three reports;
//  * the delinquency report's peak memory at 100,000 contracts at most 300 MB, and from 10,000 to
//    100,000 its times (statements, first page) growing at most 10x and its memory at most 4x
//    ("well under 10x": a process of some 75 MB at 10,000 within the 300 MB goal at 100,000).
// A SQLite portfolio is kept between runs beside the program ("carteiras/", or $QRV_BENCH_CARTEIRAS),
// named by its size and by a digest of the schema and the loader, and read through once before each
// report (leOsArquivos); a PostgreSQL one is loaded in each run, vacuumed, and dropped at the end.
//
//   bench_relatorios_grandes [contracts...] [--relatorios inadimplencia,monest,caixa,contratos]
//                                           (default 10000 100000, every report)
#include "BancosDeMedida.h"
#include "CarteiraDeContratos.h"
#include "Metas.h"
#include "app/Local.h"
#include "app/frame/TratamentoDeExcecoes.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "collection/Inadimplencia.h"
#include "collection/ufrmImpInadimplencia.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/report/DataSet.h"
#include "platform/ui/Dialogos.h"
#include "reports/ResumosDoCaixa.h"
#include "reports/ufrmImpCaixaAnalitico.h"
#include "reports/ufrmImpListaContratos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace qrv::db;
using bancos::kAgoraDaCarteira;

namespace {

// ---- What is measured ------------------------------------------------------------------------------

struct Relatorio {
    const char* chave;  // on the command line
    const char* nome;   // in the tables
};
const Relatorio kRelatorios[] = {{"inadimplencia", "inadimplência"},
                                 {"monest", "planilha Monest"},
                                 {"caixa", "caixa analítico"},
                                 {"contratos", "lista de contratos"}};

constexpr double kMetaRazao = 3.0;           // statements / bare read
constexpr double kMetaPrimeiraPaginaS = 1.0;  // at the large size
constexpr double kMetaPicoMb = 300.0;        // delinquency, large size
constexpr double kMetaCrescimentoTempo = 10.0;
constexpr double kMetaCrescimentoMemoria = 4.0;
constexpr int kGrandeParaMetas = 100000;

const QString kPeriodoInicial = QStringLiteral("01/01/2000");
QString hojeNaTela() { return kAgoraDaCarteira.date().toString(QStringLiteral("dd/MM/yyyy")); }

// ---- The child: one report through its window ------------------------------------------------------

void resultado(const char* chave, double valor) { std::printf("resultado %s %.3f\n", chave, valor); }

// The dialogs of the measured process: the file dialogs of the exports answer with `arquivo`, the
// preview is handed to `aoVisualizar`, any other modal window (a progress window) runs as it would,
// and messages are told on stderr (a question is answered "Não").
class DialogosDaMedida : public qrv::ui::Dialogos {
public:
    DialogosDaMedida() { qrv::ui::defineDialogos(this); }
    ~DialogosDaMedida() override { qrv::ui::defineDialogos(nullptr); }

    QString arquivo;
    std::function<int(QDialog&)> aoVisualizar;

    qrv::ui::Resposta mensagem(const QString& titulo, const QString& texto, qrv::ui::Icone icone, qrv::ui::Botoes botoes) override {
        (void)titulo;
        std::fprintf(stderr, "mensagem%s: %s\n", icone == qrv::ui::Icone::Erro ? " de erro" : "", qUtf8Printable(texto));
        return botoes == qrv::ui::Botoes::Ok ? qrv::ui::Resposta::Ok : qrv::ui::Resposta::Nao;
    }
    int executaModal(QDialog& janela) override {
        if (auto* escolha = qobject_cast<QFileDialog*>(&janela)) {
            escolha->selectFile(arquivo);
            return QDialog::Accepted;
        }
        if (janela.objectName() == QLatin1String("TfrmPreview") && aoVisualizar) {
            janela.show();
            const int r = aoVisualizar(janela);
            janela.hide();
            return r;
        }
        return janela.exec();
    }
};

// The preview shows its first page: it is on screen and its page label holds the page's picture. A
// preview without that label is told at once (this benchmark is then to follow it), not waited for.
bool primeiraPaginaNaTela(QDialog& preview) {
    const auto* pagina = preview.findChild<QLabel*>(QStringLiteral("lblPagina"));
    if (!pagina) throw std::runtime_error("a visualização não tem mais a página lblPagina: ajuste primeiraPaginaNaTela");
    return preview.isVisible() && !pagina->pixmap().isNull();
}

// The window of `classe` as the menu creates it, shown (its filters filled).
template <class T>
std::unique_ptr<T> abre(const char* classe) {
    const qrv::janelas::TClasseJanela* c = qrv::janelas::RegistroDeJanelas::procura(QLatin1String(classe));
    std::unique_ptr<T> janela(c ? dynamic_cast<T*>(c->cria()) : nullptr);
    if (!janela) throw std::runtime_error(std::string("janela não registrada: ") + classe);
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->show();
    QCoreApplication::processEvents();
    return janela;
}

// Clicks the window's view button and, in the preview, waits for the first page, then exports the
// report to PDF from the preview's menu. Tells the times, the pages and the PDF's size.
void visualiza(DialogosDaMedida& dialogos, QPushButton* botao, const QString& pasta) {
    QElapsedTimer desdeOClique;
    bool mostrou = false;
    dialogos.aoVisualizar = [&](QDialog& preview) {
        QElapsedTimer limite;
        limite.start();
        while (!primeiraPaginaNaTela(preview) && limite.elapsed() < 3'600'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::processEvents();
        resultado("primeira_pagina_s", static_cast<double>(desdeOClique.nsecsElapsed()) / 1e9);
        mostrou = true;
        dialogos.arquivo = pasta + QStringLiteral("/relatorio.pdf");
        QElapsedTimer exportacao;
        exportacao.start();
        QAction* pdf = preview.findChild<QAction*>(QStringLiteral("actExportaPdf"));
        if (!pdf) throw std::runtime_error("a visualização não tem mais a exportação actExportaPdf");
        pdf->trigger();
        resultado("pdf_s", static_cast<double>(exportacao.nsecsElapsed()) / 1e9);
        resultado("pdf_mb", static_cast<double>(QFileInfo(dialogos.arquivo).size()) / 1048576.0);
        // "de N": the page count the preview shows once every page is known.
        if (const auto* total = preview.findChild<QLabel*>(QStringLiteral("lblPaginas")))
            resultado("paginas", total->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).toDouble());
        return QDialog::Accepted;
    };
    desdeOClique.start();
    botao->click();
    if (!mostrou) throw std::runtime_error("a visualização não abriu");
    resultado("pico_mb", static_cast<double>(bancos::memoriaKb("VmHWM:")) / 1024.0);
}

// A statement the window ran, run again as it ran: its text and the values bound to it.
bancos::Preparo comoAJanela(const Query& daJanela) {
    return [&daJanela](Query& q) {
        q.setSql(daJanela.sql());
        QStringList nomes;
        toPositional(daJanela.sql(), &nomes);
        for (const QString& nome : nomes) q.bind(nome, daJanela.boundValue(nome));
    };
}

// (a) against (b), in turns: at the large size once after a run to warm the caches, else three times.
void comparaComLeitura(const std::vector<bancos::Leitura>& consultas, const std::vector<bancos::Preparo>& leitura, int contratos) {
    const bancos::Par par = bancos::medeLeiturasEmPar(DM->ADOConnection1, consultas, leitura, contratos >= 50000 ? 1 : 3);
    resultado("consultas_s", par.primeira.ms / 1000.0);
    resultado("consultas_linhas", par.primeira.linhas);
    resultado("leitura_s", par.segunda.ms / 1000.0);
    resultado("leitura_linhas", par.segunda.linhas);
}

// The plain selects of the delinquency list's rows (header comment).
std::vector<bancos::Preparo> leituraDaInadimplencia() {
    const QVariantMap periodo{{QStringLiteral("de"), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                              {QStringLiteral("ate"), QDateTime(kAgoraDaCarteira.date().addDays(1), QTime(0, 0))}};
    // The row's person, branch, payment status and address (`r` the contract or the sale).
    const auto colunasDe = [](const QString& r, const QString& pessoa) {
        return QStringLiteral("JOIN tbgPessoa P ON P.idPessoa = %1 JOIN tbgFilial FI ON FI.idFilial = %2.idFilial "
                              "JOIN cntStatusAdimplencia SA ON SA.idStatusAdimplencia = %2.idStatusAdimplencia "
                              "JOIN tbgLogradouro L ON L.idLogradouro = %2.idLogradouro JOIN tbgBairro B ON B.idBairro = L.idBairro "
                              "JOIN tbgCidade CI ON CI.idCidade = B.idCidade LEFT JOIN tbgEstado ES ON ES.idEstado = CI.idEstado ")
            .arg(pessoa, r);
    };
    const QString doContrato = QStringLiteral("C.flDescontoEmFolha = 0 AND C.dtAquisicaoJazigo >= :de AND C.dtAquisicaoJazigo < :ate "
                                              "AND LENGTH(P.cdFoneSMS) = 11");
    const QString daVenda = QStringLiteral("V.dtVenda >= :de AND V.dtVenda < :ate AND LENGTH(P.cdFoneSMS) = 11");
    // The contract's plot, its status, collector and plan contract: one row each at most.
    const QString doContratoJunto = QStringLiteral("LEFT JOIN qrvStatus S ON S.idStatus = C.idStatus "
                                                   "LEFT JOIN qrvJazigo J ON J.idJazigo = C.idJazigo "
                                                   "LEFT JOIN qrvJazigoSetor JS ON JS.idSetor = J.idSetor "
                                                   "LEFT JOIN qrvJazigoQuadra JQ ON JQ.idQuadra = J.idQuadra "
                                                   "LEFT JOIN tbgPessoa CB ON CB.idPessoa = C.idCobrador "
                                                   "LEFT JOIN cntContrato CP ON CP.idContrato = C.idContratoPlano ");
    const QString colunas = QStringLiteral("P.nmPessoa, P.cdTelefones, FI.nmFilial, SA.nmStatusAdimplencia, L.nmLogradouro, B.nmBairro, "
                                           "CI.nmCidade, ES.sgEstado, C.cdContrato, C.dtAquisicaoJazigo, S.nmStatus, J.cdJazigo, "
                                           "JS.cdSetor, JQ.cdQuadra, CB.nmPessoa AS nmCobrador, CP.cdContrato AS ContratoPlano ");
    const QString linhas =
        QStringLiteral("SELECT C.idContrato, C.nnEndereco, C.dsComplementoEndereco, C.dsPontoRefEndereco, ") + colunas +
        QStringLiteral("FROM qrvContrato C ") + colunasDe(QStringLiteral("C"), QStringLiteral("C.idPessoa")) + doContratoJunto +
        QStringLiteral("WHERE ") + doContrato + QStringLiteral(" UNION ALL SELECT V.idVenda, V.nnEndereco, V.dsComplemento, V.dsPontoRef, ") +
        colunas + QStringLiteral("FROM qrvVenda V ") + colunasDe(QStringLiteral("V"), QStringLiteral("V.idPessoaCompra")) +
        QStringLiteral("LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato AND C.flDescontoEmFolha = 0 ") + doContratoJunto +
        QStringLiteral("WHERE ") + daVenda;
    // The summary's rows: the same contracts and sales with its columns.
    const QString colunasDoResumo = QStringLiteral("C.cdContrato, S.nmStatus, SA.nmStatusAdimplencia, P.nmPessoa ");
    const QString resumo =
        QStringLiteral("SELECT ") + colunasDoResumo + QStringLiteral("FROM qrvContrato C ") + colunasDe(QStringLiteral("C"), QStringLiteral("C.idPessoa")) +
        QStringLiteral("LEFT JOIN qrvStatus S ON S.idStatus = C.idStatus WHERE ") + doContrato + QStringLiteral(" UNION ALL SELECT ") +
        colunasDoResumo + QStringLiteral("FROM qrvVenda V ") + colunasDe(QStringLiteral("V"), QStringLiteral("V.idPessoaCompra")) +
        QStringLiteral("LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato AND C.flDescontoEmFolha = 0 "
                       "LEFT JOIN qrvStatus S ON S.idStatus = C.idStatus WHERE ") +
        daVenda;
    return {[=](Query& q) { q.setSql(linhas); q.bind(periodo); }, [=](Query& q) { q.setSql(resumo); q.bind(periodo); }};
}

// The plain selects of the analytic cash's rows (header comment), for the users `usuarios`.
std::vector<bancos::Preparo> leituraDoCaixa(const QList<qint64>& usuarios) {
    QVariantMap valores{{QStringLiteral("de"), QDateTime(bancos::kInicioDoCaixaDaCarteira, QTime(0, 0))},
                        {QStringLiteral("ate"), QDateTime(bancos::kFimDoCaixaDaCarteira.addDays(1), QTime(0, 0))}};
    const QString quem = keyPlaceholders(QStringLiteral("u"), usuarios, valores);
    const QString pagas = QStringLiteral("F.dtPago >= :de AND F.dtPago < :ate AND F.flExcluida = 0 AND F.idPessoaBaixa IN (%1)").arg(quem);
    const QString faturas =
        QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtPago, F.vlFatura, F.vlPago, F.vlJurosPago, F.vlMultaPago, F.idPessoaBaixa, "
                       "TF.nmTipoFatura, C.cdContrato, C.idFilial, U.nmLogin, P.nmPessoa, FU.nmFilial, F.idFilialBaixa "
                       "FROM cntFatura F LEFT JOIN cntTipoFatura TF ON TF.idTipoFatura = F.idTipoFatura "
                       "LEFT JOIN qrvFaturaCarne FC ON FC.idFatura = F.idFatura LEFT JOIN qrvCarne CA ON CA.idCarne = FC.idCarne "
                       "LEFT JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura LEFT JOIN qrvVenda V ON V.idVenda = FV.idVenda "
                       "LEFT JOIN qrvContrato C ON C.idContrato = COALESCE(CA.idContrato, V.idContrato, F.idContrato) "
                       "JOIN segUsuario U ON U.idPessoa = F.idPessoaBaixa JOIN tbgPessoa P ON P.idPessoa = U.idPessoa "
                       "LEFT JOIN tbgFilial FU ON FU.idFilial = U.idFilial WHERE ") +
        pagas;
    const QString documentos = QStringLiteral("SELECT FP.idFatura, PG.dtPagamento, PD.idPagamentoDoc, PD.idFormaPagamento, PD.vlPagamento, "
                                              "PD.dsObservacoes FROM cntFatura F JOIN tbgFaturaPagamento FP ON FP.idFatura = F.idFatura "
                                              "JOIN tbgPagamento PG ON PG.idPagamento = FP.idPagamento "
                                              "JOIN tbgPagamentoDoc PD ON PD.idPagamento = FP.idPagamento WHERE ") +
                               pagas;
    return {[=](Query& q) { q.setSql(faturas); q.bind(valores); }, [=](Query& q) { q.setSql(documentos); q.bind(valores); }};
}

// The plain selects of the contract list's rows (header comment).
std::vector<bancos::Preparo> leituraDaListaDeContratos() {
    const QVariantMap periodo{{QStringLiteral("de"), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                              {QStringLiteral("ate"), QDateTime(kAgoraDaCarteira.date().addDays(1), QTime(0, 0))}};
    const QString periodoDoContrato = QStringLiteral("C.dtAquisicaoJazigo >= :de AND C.dtAquisicaoJazigo < :ate");
    const QString contratos =
        QStringLiteral("SELECT C.cdContrato, CO.cdContrato AS ContratoPlano, T.nmPessoa, F.nmFilial, C.dtAquisicaoJazigo, C.dtDefinicaoJazigo, "
                       "P.nmPlanoManutencao, S.dsServico FROM qrvContrato C LEFT JOIN cntContrato CO ON CO.idContrato = C.idContratoPlano "
                       "LEFT JOIN tbgFilial FC ON FC.idFilial = CO.idFilial "
                       "LEFT JOIN cntServicoContrato SC ON SC.idContrato = CO.idContrato LEFT JOIN cntServico S ON S.idServico = SC.idServico "
                       "JOIN tbgFilial F ON F.idFilial = C.idFilial JOIN qrvPlanoManutencao P ON P.idPlanoManutencao = C.idPlanoManutencao "
                       "JOIN tbgPessoa T ON T.idPessoa = C.idPessoa WHERE ") +
        periodoDoContrato;
    return {[=](Query& q) { q.setSql(contratos); q.bind(periodo); }};
}

void mede(const QString& relatorio, int contratos, DialogosDaMedida& dialogos, const QString& pasta) {
    if (relatorio == QLatin1String("inadimplencia") || relatorio == QLatin1String("monest")) {
        auto janela = abre<TfrmImpInadimplencia>("TfrmImpInadimplencia");
        janela->edtDe->setText(kPeriodoInicial);
        janela->edtFim->setText(hojeNaTela());
        if (relatorio == QLatin1String("monest")) {
            QString planilha;
            objLocal->AbreNoDesktop = [&planilha](const QUrl& url) {
                planilha = url.toLocalFile();
                return true;
            };
            QElapsedTimer t;
            t.start();
            janela->btnExcelMonest->click();
            resultado("planilha_s", static_cast<double>(t.nsecsElapsed()) / 1e9);
            if (planilha.isEmpty()) throw std::runtime_error("a planilha não foi gerada");
            resultado("planilha_mb", static_cast<double>(QFileInfo(planilha).size()) / 1048576.0);
            resultado("planilha_linhas", janela->qryRelatorio.recordCount());
            resultado("pico_mb", static_cast<double>(bancos::memoriaKb("VmHWM:")) / 1024.0);
            return;
        }
        visualiza(dialogos, janela->btnVisualiza, pasta);
        // The summary the window made from the list's rows is made again from them, as it did, and each
        // of its values read once, as the layout reads them (a statement's time includes reading its
        // rows); one it read is read again.
        if (dynamic_cast<const qrv::report::DataSetMadeOnRead*>(janela->frxReport.dataSet(QStringLiteral("ResumoContrato")).get())) {
            const Query& lista = janela->qryRelatorio;
            const auto resumo = [](const Query& lista) {
                const auto linhas = qrv::cobranca::ResumoDaLista(std::make_shared<qrv::report::QueryDataSet>(lista), lista.connection().backend());
                const int colunas = static_cast<int>(linhas->fieldNames().size());
                qsizetype lidos = 0;
                for (int r = 0; r < linhas->rowCount(); ++r)
                    for (int c = 0; c < colunas; ++c) lidos += linhas->value(r, c).isValid() ? 1 : 0;
                if (lidos < 0) throw std::runtime_error("resumo ilegível");  // keeps the reads
            };
            comparaComLeitura({{comoAJanela(lista), resumo}}, leituraDaInadimplencia(), contratos);
        } else {
            comparaComLeitura({comoAJanela(janela->qryRelatorio), comoAJanela(janela->qryResumoContrato)}, leituraDaInadimplencia(), contratos);
        }
    } else if (relatorio == QLatin1String("caixa")) {
        auto janela = abre<TfrmImpCaixaAnalitico>("TfrmImpCaixaAnalitico");
        janela->EdtDtIni->setText(bancos::kInicioDoCaixaDaCarteira.toString(QStringLiteral("dd/MM/yyyy")));
        janela->EdtDtFim->setText(bancos::kFimDoCaixaDaCarteira.toString(QStringLiteral("dd/MM/yyyy")));
        janela->ChbMarcaDesmarcaUsuarios->click();
        visualiza(dialogos, janela->btnVisualiza, pasta);
        Query usuarios(DM->ADOConnection1);
        usuarios.setSql(QStringLiteral("SELECT idPessoa FROM segUsuario"));
        usuarios.open();
        QList<qint64> chaves;
        for (; !usuarios.eof(); usuarios.next()) chaves << usuarios.asLargeInt(QStringLiteral("idPessoa"));
        // The summaries by kind are grouped from the list's rows, as the window does when the layout reaches them.
        const bool vazioPorUltimo = qrv::db::Dialect(DM->ADOConnection1).nullsLastAscending();
        const auto resumosPorTipo = [vazioPorUltimo](const Query& lista) {
            qrv::relatorios::ResumoDoCaixaPorUsuario(lista, vazioPorUltimo);
            qrv::relatorios::ResumoDoCaixaPorTipo(lista, vazioPorUltimo);
        };
        comparaComLeitura({{comoAJanela(janela->qryRelatorio), resumosPorTipo}, comoAJanela(janela->qryDocumentoUsuario),
                           comoAJanela(janela->qryDocumentosGeral), comoAJanela(janela->qryResumo_ValorPago_Tipo)},
                          leituraDoCaixa(chaves), contratos);
    } else if (relatorio == QLatin1String("contratos")) {
        auto janela = abre<TfrmImpListaContratos>("TfrmImpListaContratos");
        janela->edtDe->setText(kPeriodoInicial);
        janela->edtFim->setText(hojeNaTela());
        visualiza(dialogos, janela->btnVisualiza, pasta);
        comparaComLeitura({comoAJanela(janela->qryLista), comoAJanela(janela->qryResumoPlano), comoAJanela(janela->qryResumoJazigo)},
                          leituraDaListaDeContratos(), contratos);
    } else {
        throw std::runtime_error("relatório desconhecido: " + relatorio.toStdString());
    }
}

// --filho <report> <contracts> <server> <database> <folder>: logs the operator in and measures.
int filho(const QStringList& args) {
    const QString relatorio = args.value(0);
    const int contratos = args.value(1).toInt();
    QTemporaryDir pasta;
    DialogosDaMedida dialogos;
    TDM dm;
    DM = &dm;
    TLocal local;
    objLocal = &local;
    local.Servidor = args.value(2);
    local.DataBase = args.value(3);
    local.PastaTemporaria = args.value(4) + QLatin1Char('/');
    QString erro;
    if (!local.ConectaBD(erro)) throw DbError(erro);
    // The working folder (the sheets) is a scratch one; the database stays where it is.
    local.PastaTemporaria = pasta.path() + QLatin1Char('/');
    DM->ADOConnection1.setServerClock(kAgoraDaCarteira);
    local.dtServidor = kAgoraDaCarteira;
    local.idUsuario = bancos::OperadorDaCarteira(contratos);
    local.Nome = QStringLiteral("Operadora do Relatório");
    mede(relatorio, contratos, dialogos, pasta.path());
    std::fflush(stdout);
    objLocal = nullptr;
    DM = nullptr;
    return 0;
}

// ---- The parent: the portfolios, a child per report, the tables -----------------------------------

// A loaded portfolio: how a child reaches it, and how long it took to have it.
struct Carteira {
    QString servidor, database, pasta;
    double cargaS = 0;
    bool doCache = false;
};

QString raizDasCarteiras() {
    const QString env = qEnvironmentVariable("QRV_BENCH_CARTEIRAS");
    return env.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/carteiras") : env;
}

const QString kBancoDaCarteira = QStringLiteral("qrv_carteira");

// SQLite: the portfolio of `contratos` kept from an earlier run of the same schema and loader, or a
// new one loaded and kept (loaded aside, then put in its place, so that a load cut short is never
// taken for a whole one; the portfolios of other versions go).
Carteira carteiraSqlite(int contratos) {
    QDir raiz(raizDasCarteiras());
    raiz.mkpath(QStringLiteral("."));
    const QString nome = QStringLiteral("carteira_%1_%2").arg(contratos).arg(bancos::VersaoDaCarteira());
    Carteira c{QString(), kBancoDaCarteira, raiz.filePath(nome), 0, true};
    if (QFileInfo::exists(raiz.filePath(nome + QStringLiteral("/pronta")))) return c;
    for (const QString& antiga : raiz.entryList({QStringLiteral("carteira_%1_*").arg(contratos)}, QDir::Dirs))
        QDir(raiz.filePath(antiga)).removeRecursively();
    // What a load cut short left behind (its process gone).
    for (const QString& sobra : raiz.entryList({QStringLiteral("carregando_*")}, QDir::Dirs))
        if (!QFileInfo::exists(QStringLiteral("/proc/") + sobra.section(QLatin1Char('_'), 2, 2))) QDir(raiz.filePath(sobra)).removeRecursively();
    const QString carregando = raiz.filePath(QStringLiteral("carregando_%1_%2").arg(contratos).arg(QCoreApplication::applicationPid()));
    QDir(carregando).removeRecursively();
    raiz.mkpath(carregando);
    QElapsedTimer t;
    t.start();
    try {
        Connection con;
        QString erro;
        if (!con.open(ConnectionTarget::fromServidor(QString(), kBancoDaCarteira, carregando), &erro)) throw DbError(erro);
        SchemaInstaller::install(con);
        bancos::CarregaCarteira(con, contratos);
    } catch (...) {
        QDir(carregando).removeRecursively();
        throw;
    }
    QFile pronta(carregando + QStringLiteral("/pronta"));
    pronta.open(QIODevice::WriteOnly);
    pronta.close();
    if (!raiz.rename(carregando, nome)) throw std::runtime_error("não foi possível guardar a carteira em " + c.pasta.toStdString());
    c.cargaS = static_cast<double>(t.elapsed()) / 1000.0;
    c.doCache = false;
    return c;
}

// The files of a SQLite portfolio read through once, before each report is measured on it, so that
// it stands where the server's does (loaded in the same run, so in the system's file cache) and where
// the database of a program in daily use does. Without it a report measured on a portfolio kept from
// an earlier run read part of the file from the disk again (the delinquency's first page at 100,000
// contracts: 16.0 s on a portfolio not read for an hour, 4.8 and 5.5 s in the two runs after it).
void leOsArquivos(const QString& pasta) {
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    QDirIterator arquivos(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        QFile f(arquivos.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        while (f.read(bloco.data(), bloco.size()) > 0) {
        }
    }
}

ConnectionTarget alvoPostgres(const QString& database) {
    ConnectionTarget t = ConnectionTarget::fromServidor(qEnvironmentVariable("QRV_TEST_PGSERVIDOR"), database, QString());
    t.user = qEnvironmentVariable("QRV_DB_USUARIO");
    t.password = qEnvironmentVariable("QRV_DB_SENHA");
    return t;
}

void executaNoServidor(const QString& sql) {
    Connection admin;
    QString erro;
    if (!admin.open(alvoPostgres(QStringLiteral("postgres")), &erro)) throw DbError(erro);
    admin.execRaw(sql);
}

// PostgreSQL: a database of this run, loaded now (dropped by the caller).
Carteira carteiraPostgres(int contratos) {
    const QString banco = QStringLiteral("%1_%2_%3").arg(kBancoDaCarteira).arg(contratos).arg(QCoreApplication::applicationPid());
    executaNoServidor(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
    executaNoServidor(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(banco));
    QElapsedTimer t;
    t.start();
    Connection con;
    QString erro;
    if (!con.open(alvoPostgres(banco), &erro)) throw DbError(erro);
    SchemaInstaller::install(con);
    bancos::CarregaCarteira(con, contratos);
    con.execRaw(QStringLiteral("VACUUM ANALYZE"));
    return Carteira{qEnvironmentVariable("QRV_TEST_PGSERVIDOR"), banco, QString(), static_cast<double>(t.elapsed()) / 1000.0, false};
}

using Valores = QMap<QString, double>;

struct Medida {
    QString backend;
    int contratos = 0;
    QString relatorio;
    Valores v;
    QString falha;
    double s = 0;  // the child's whole run
};

Medida rodaFilho(const QString& backend, int contratos, const QString& relatorio, const Carteira& carteira) {
    Medida m{backend, contratos, relatorio, {}, {}, 0};
    QProcess p;
    // Its results on its output; what it says on errors goes straight to ours.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--filho"), relatorio, QString::number(contratos), carteira.servidor, carteira.database, carteira.pasta});
    p.waitForFinished(-1);
    m.s = static_cast<double>(t.elapsed()) / 1000.0;
    for (const QByteArray& linha : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> partes = linha.trimmed().split(' ');
        if (partes.size() == 3 && partes[0] == "resultado") m.v.insert(QString::fromLatin1(partes[1]), partes[2].toDouble());
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        m.falha = QStringLiteral("o processo terminou com o código %1").arg(p.exitCode());
    return m;
}

QString cargaDaMaquina() {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QString carga = f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2) : QStringLiteral("?");
    return QStringLiteral("carga média %1 em %2 núcleos").arg(carga).arg(QThread::idealThreadCount());
}

// The report's name for the tables, padded to its column (by characters, not bytes).
QByteArray nomeDe(const QString& chave) {
    QString nome = QStringLiteral("?");
    for (const Relatorio& r : kRelatorios)
        if (chave == QLatin1String(r.chave)) nome = QString::fromUtf8(r.nome);
    return nome.leftJustified(19).toUtf8();
}

double valor(const Medida& m, const char* chave) { return m.v.value(QLatin1String(chave), -1); }

void imprimeTabela(const std::vector<Medida>& medidas) {
    std::printf("\n%-11s %9s %s %12s %10s %8s %13s %9s %8s %10s %8s\n", "banco", "contratos", QString(QStringLiteral("relatório")).leftJustified(19).toUtf8().constData(), "consultas(s)", "leitura(s)",
                "razão", "1ª página(s)", "PDF(s)", "páginas", "pico(MB)", "total(s)");
    for (const Medida& m : medidas) {
        if (!m.falha.isEmpty()) {
            std::printf("%-11s %9d %s %s\n", qUtf8Printable(m.backend), m.contratos, nomeDe(m.relatorio).constData(), qUtf8Printable(m.falha));
            continue;
        }
        if (m.relatorio == QLatin1String("monest")) {
            std::printf("%-11s %9d %s planilha de %.0f linhas (%.1f MB) em %.2f s %45.1f %8.1f\n", qUtf8Printable(m.backend), m.contratos,
                        nomeDe(m.relatorio).constData(), valor(m, "planilha_linhas"), valor(m, "planilha_mb"), valor(m, "planilha_s"),
                        valor(m, "pico_mb"), m.s);
            continue;
        }
        const double razao = valor(m, "consultas_s") / std::max(valor(m, "leitura_s"), 1e-6);
        std::printf("%-11s %9d %s %12.2f %10.2f %7.1fx %13.2f %9.2f %8.0f %10.1f %8.1f\n", qUtf8Printable(m.backend), m.contratos,
                    nomeDe(m.relatorio).constData(), valor(m, "consultas_s"), valor(m, "leitura_s"), razao, valor(m, "primeira_pagina_s"),
                    valor(m, "pdf_s"), valor(m, "paginas"), valor(m, "pico_mb"), m.s);
    }
    std::printf("(linhas: consultas do relatório / leitura simples)\n");
    for (const Medida& m : medidas)
        if (m.falha.isEmpty() && m.relatorio != QLatin1String("monest"))
            std::printf("  %-11s %9d %s %.0f / %.0f\n", qUtf8Printable(m.backend), m.contratos, nomeDe(m.relatorio).constData(),
                        valor(m, "consultas_linhas"), valor(m, "leitura_linhas"));
}

// The goals of the issue, each on a line ending in its verdict; false when one is missed.
bool imprimeMetas(const std::vector<Medida>& medidas, const QList<int>& tamanhos) {
    bool ok = true;
    const auto meta = [&ok](const Medida& m, const QString& texto, bool atinge) {
        ok = ok && atinge;
        std::printf("%-11s %9d %s %s %s\n", qUtf8Printable(m.backend), m.contratos, nomeDe(m.relatorio).constData(), qUtf8Printable(texto),
                    veredito(atinge));
    };
    std::printf("\nMetas\n");
    for (const Medida& m : medidas) {
        if (m.relatorio == QLatin1String("monest")) continue;
        if (!m.falha.isEmpty()) {
            meta(m, QStringLiteral("não medido: ") + m.falha, false);
            continue;
        }
        const double razao = valor(m, "consultas_s") / std::max(valor(m, "leitura_s"), 1e-6);
        meta(m, QStringLiteral("consultas <= %1x a leitura simples das mesmas linhas: %2x").arg(kMetaRazao).arg(razao, 0, 'f', 1),
             razao <= kMetaRazao);
        if (m.contratos >= kGrandeParaMetas) {
            const double primeira = valor(m, "primeira_pagina_s");
            meta(m, QStringLiteral("1ª página da visualização <= %1 s: %2 s").arg(kMetaPrimeiraPaginaS).arg(primeira, 0, 'f', 2),
                 primeira >= 0 && primeira <= kMetaPrimeiraPaginaS);
        }
        if (m.relatorio == QLatin1String("inadimplencia") && m.contratos >= kGrandeParaMetas) {
            const double pico = valor(m, "pico_mb");
            meta(m, QStringLiteral("pico de memória <= %1 MB: %2 MB").arg(kMetaPicoMb).arg(pico, 0, 'f', 0), pico <= kMetaPicoMb);
        }
    }
    // Growth of the delinquency report from the smallest size to the largest.
    if (tamanhos.size() >= 2) {
        const int pequeno = *std::min_element(tamanhos.begin(), tamanhos.end());
        const int grande = *std::max_element(tamanhos.begin(), tamanhos.end());
        for (const QString& backend : {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}) {
            const Medida *p = nullptr, *g = nullptr;
            for (const Medida& m : medidas) {
                if (m.backend != backend || m.relatorio != QLatin1String("inadimplencia") || !m.falha.isEmpty()) continue;
                if (m.contratos == pequeno) p = &m;
                if (m.contratos == grande) g = &m;
            }
            if (!p || !g) continue;
            const QString de = QStringLiteral("de %1 a %2: ").arg(pequeno).arg(grande);
            const double consultas = valor(*g, "consultas_s") / std::max(valor(*p, "consultas_s"), 1e-6);
            const double primeira = valor(*g, "primeira_pagina_s") / std::max(valor(*p, "primeira_pagina_s"), 1e-6);
            const double memoria = valor(*g, "pico_mb") / std::max(valor(*p, "pico_mb"), 1e-6);
            meta(*g, de + QStringLiteral("tempo das consultas cresce <= %1x: %2x").arg(kMetaCrescimentoTempo).arg(consultas, 0, 'f', 2),
                 consultas <= kMetaCrescimentoTempo);
            meta(*g, de + QStringLiteral("tempo até a 1ª página cresce <= %1x: %2x").arg(kMetaCrescimentoTempo).arg(primeira, 0, 'f', 2),
                 primeira <= kMetaCrescimentoTempo);
            meta(*g, de + QStringLiteral("memória cresce <= %1x: %2x").arg(kMetaCrescimentoMemoria).arg(memoria, 0, 'f', 2),
                 memoria <= kMetaCrescimentoMemoria);
        }
    }
    return ok;
}

int pai(const QStringList& args) {
    QList<int> tamanhos;
    QStringList relatorios;
    for (const Relatorio& r : kRelatorios) relatorios << QLatin1String(r.chave);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--relatorios") && i + 1 < args.size()) {
            relatorios = args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts);
        } else if (args[i].toInt() > 0) {
            tamanhos << args[i].toInt();
        } else {
            std::fprintf(stderr, "argumento desconhecido: %s\n", qUtf8Printable(args[i]));
            return 1;
        }
    }
    if (tamanhos.isEmpty()) tamanhos = {10000, 100000};
    std::printf("Relatórios em volume pelas suas janelas (48 parcelas mensais por contrato); no início: %s\n", qUtf8Printable(cargaDaMaquina()));
    std::fflush(stdout);
    QElapsedTimer total;
    total.start();
    std::vector<Medida> medidas;
    const bool comPostgres = !qEnvironmentVariableIsEmpty("QRV_TEST_PGSERVIDOR");
    for (const QString& backend : {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}) {
        if (backend == QLatin1String("PostgreSQL") && !comPostgres) continue;
        for (int contratos : tamanhos) {
            Carteira carteira;
            try {
                carteira = backend == QLatin1String("SQLite") ? carteiraSqlite(contratos) : carteiraPostgres(contratos);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "carteira de %d contratos (%s): %s\n", contratos, qUtf8Printable(backend), e.what());
                return 1;
            }
            std::printf("%-11s %9d contratos: carteira %s\n", qUtf8Printable(backend), contratos,
                        carteira.doCache ? "guardada de uma execução anterior"
                                         : qUtf8Printable(QStringLiteral("carregada em %1 s").arg(carteira.cargaS, 0, 'f', 1)));
            std::fflush(stdout);
            for (const QString& relatorio : relatorios) {
                if (backend == QLatin1String("SQLite")) leOsArquivos(carteira.pasta);
                medidas.push_back(rodaFilho(backend, contratos, relatorio, carteira));
                std::printf("  %s %.1f s%s\n", nomeDe(relatorio).constData(), medidas.back().s,
                            medidas.back().falha.isEmpty() ? "" : qUtf8Printable(QStringLiteral(" (") + medidas.back().falha + ')'));
                std::fflush(stdout);
            }
            if (backend == QLatin1String("PostgreSQL"))
                executaNoServidor(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(carteira.database));
        }
    }
    imprimeTabela(medidas);
    const bool ok = imprimeMetas(medidas, tamanhos);
    std::printf("\nDuração: %.0f s; no fim: %s\n", static_cast<double>(total.elapsed()) / 1000.0, qUtf8Printable(cargaDaMaquina()));
    for (const Medida& m : medidas)
        if (!m.falha.isEmpty()) return 1;
    return ok ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    qrv::keepFreedHeapForReuse();  // the program's heap policy, as it starts
    qrv::keepLocalTimeZoneLoaded();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qrv::app::TAplicacao app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    try {
        if (args.value(0) == QLatin1String("--filho")) return filho(args.mid(1));
        return pai(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
