// TfrmCadContrato: the commands of the invoice pages that write — the booklet launch ("Lançar
// Faturas"), installments added to a booklet, plot-sale invoices, new due dates on either page —
// the releases of the "Opções" menu built here (single installment after its deadline, maintenance
// launch without a plot) and the removal of a discount release on "Outros Dados".
// Every run of several writes is one transaction that reads each @Retorno: a refusal or an error
// rolls the whole run back and names the invoice that failed; success is said after the commit.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "billing/ReferenciaDeMes.h"
#include "billing/ufrmEditaVencimento.h"
#include "billing/ufrmIncluirFaturaJazigo.h"
#include "billing/ufrmIncluirPareclasNoCarne.h"
#include "billing/ufrmLancarParcelaManutencao.h"
#include "billing/ufrmLiberaParcela.h"
#include "contracts/FaturaJazigo.h"
#include "records/qrvHistorico.h"
#include "contracts/ListasDeFaturas.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

using qrv::registros::contratos::GravaHistoricoContrato;
namespace historico = qrv::registros::contratos::historico;

namespace {

// Users of this group may release a single installment after its deadline.
constexpr int kGrupoLiberaParcelaUnica = 127;
// Plan-contract services whose end lets a booklet be launched without the plot checks.
const QList<int> kServicosDoPlano = {1410, 1411, 1412};

// Shared by three places: a launch that fails in ExecutaLancamento, a plan or launch type that is
// not found in LancaFaturaCarne, and a maintenance release that is turned down.
const QString kInserirFalhou = QStringLiteral("Tentativa de Inserir falhou!");
const QString kFaturasLancadas = QStringLiteral("Faturas Lançadas com Sucesso!");

// The second argument is what sets an error message apart from the plain one of `informa`.
int erro(const QString& texto) { return MSG_OK(texto, true); }
int informa(const QString& texto) { return MSG_OK(texto); }

// Runs a launch procedure and says how it went: launched, or refused or failed in the database.
void ExecutaLancamento(qrv::db::StoredProc& sp) {
    // No transaction is opened here, because the procedure is a single call that stands or falls
    // by itself. Nothing is returned, so the callers cannot tell a launch from a failure and read
    // their lists again in both cases.
    try {
        sp.execProc();
    } catch (const qrv::db::DbError&) {
        erro(kInserirFalhou);
        return;
    }
    // The return value has a meaning only once execProc has come back. -1 is the procedure's
    // refusal and gets the same message as a database error; other values count as launched.
    if (sp.retorno() == -1)
        erro(kInserirFalhou);
    else
        informa(kFaturasLancadas);
}

// A refusal inside a run of writes: the run is rolled back and `mensagem` is shown.
struct RecusaNoLote {
    // Thrown from inside the steps, so that it leaves the transaction as an exception and reaches
    // the handler that started it. btnRemoverClick leaves it empty, as it shows a text of its own.
    QString mensagem;
};

// Runs `passos` in one transaction on the data module's connection; rolls back and rethrows on
// any error or refusal.
void EmTransacao(const std::function<void(qrv::db::Connection&)>& passos) {
    // The steps must write through the connection they are handed: that is what keeps their calls
    // and the history row in the same transaction.
    qrv::registros::contratos::EmTransacao(DM->ADOConnection1, passos);
}

// One call of a procedure inside the caller's transaction; its @Retorno.
int Executa(qrv::db::Connection& con, const QString& procedimento, const QVariantMap& valores) {
    // A return of -1 is not turned into an exception here. The caller has to test it and throw
    // RecusaNoLote, otherwise the run would go on and commit.
    qrv::db::StoredProc sp(con, procedimento);
    // The call joins the transaction already open instead of being a unit of its own, so a refusal
    // further on still undoes it. ExecutaLancamento's procedures keep the default.
    sp.setAtomic(false);
    // A QVariantMap is walked in key order, not in the order the caller wrote, so the parameters
    // are set by name and must not depend on position.
    for (auto it = valores.begin(); it != valores.end(); ++it) sp.setValue(it.key(), it.value());
    sp.execProc();
    return sp.retorno();
}

QString Login() { return objLocal->nmLogin.trimmed(); }

// The invoice key is kept in the row's data, not in a visible column. A row without it gives 0.
qint64 FaturaDaLinha(const QTreeWidgetItem* item) { return item->data(0, qrv::ui::kPapelDaChave).toLongLong(); }

}  // namespace

// ---- Booklet launch --------------------------------------------------------------------------------

void TfrmCadContrato::btnLancarFaturasClick() {
    if (!ExigeContrato()) return;
    const int contrato = ContratoDasPaginas();
    const QDate hoje = DataServidor().date();
    // Looks for plan services that have already ended. One is enough to skip the plot and payment
    // checks below, but not the check of the plan contract.
    qrv::db::Query servicos(DM->ADOConnection1);
    servicos.setSql(QStringLiteral("SELECT CA.idServico, CA.cdRefFim FROM qrvContrato C "
                                   "INNER JOIN cntServicoContrato CA ON C.idContratoPlano = CA.idContrato "
                                   "WHERE C.idContrato = :c"));
    servicos.bind(QStringLiteral("c"), contrato).open();
    int encerrados = 0;
    for (; !servicos.eof(); servicos.next()) {
        // The end is taken as the first day of its month, so an end in March 2025 becomes
        // 01/03/2025 and counts from 02/03/2025 on. A reference that yields no valid date does not
        // count as an end.
        const QDate fim = qrv::faturas::PrimeiroDiaDaReferencia(servicos.asString(QStringLiteral("cdRefFim")).trimmed());
        if (kServicosDoPlano.contains(servicos.asInteger(QStringLiteral("idServico"))) && fim.isValid() && hoje > fim)
            ++encerrados;
    }
    if (encerrados < 1) {
        // One row with three counts: the sale invoices not excluded, those among them with a paid
        // value, and the releases not yet used. A null vlPago fails the `>= 0` test and so counts
        // as unpaid, while a payment of 0 counts as paid.
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM vwqrvVendaJazigo V INNER JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
            "        INNER JOIN cntFatura F ON F.idFatura = FV.idFatura WHERE V.idContrato = :c AND F.flExcluida = 0) AS QtdFat, "
            "       (SELECT COUNT(*) FROM vwqrvVendaJazigo V INNER JOIN qrvFaturaVenda FV ON FV.idVenda = V.idVenda "
            "        INNER JOIN cntFatura F ON F.idFatura = FV.idFatura WHERE V.idContrato = :c AND F.flExcluida = 0 "
            "        AND F.vlPago >= 0) AS QtdPag, "
            "       (SELECT COUNT(*) FROM qrvLiberacaoLancamentoManutencao WHERE idContrato = :c AND flLancado = 0) "
            "       AS QtdLiberacao"));
        q.bind(QStringLiteral("c"), contrato);
        objLocal->SalvaTextoSQL(q, QStringLiteral("LancaFaturas.SQL"));
        q.open();
        const int fat = q.asInteger(QStringLiteral("QtdFat"));
        // Without `fat > 0` a contract with no sale invoices would pass as settled, since 0 >= 0.
        // With 12 invoices, 12 paid gives true and 11 gives false.
        const bool quitadas = fat > 0 && q.asInteger(QStringLiteral("QtdPag")) >= fat;
        // Refused only when all three are missing: a plot, a fully paid sale and an unused
        // release. Having one of them is enough to go on.
        if (idJazigo < 1 && !quitadas && q.asInteger(QStringLiteral("QtdLiberacao")) < 1) {
            erro(QStringLiteral("Não é Permitido Lançar faturas de Manutenção sem a Definição de Jazigo!\n"
                                "E/OU as Faturas do Jazigo terei sido todas quitadas!"));
            lsvFaturasManutencao->setFocus();
            return;
        }
    }
    // Separate from the checks above and made even when a plan service has ended: a plan marked
    // flAssociado needs its plan contract to be set.
    if (PlanoEscolhido("flAssociado") && idContratoPlano < 1) {
        erro(QStringLiteral("Não é Permitido Lançar Faturas de Manutenção sem a Definição do Contrato OBRIM!"));
        lsvFaturasManutencao->setFocus();
        return;
    }
    const QDateTime servidor = DataServidor();
    const auto digitado = qrv::leDataHora(ui->edtInicio->text());
    // A blank or unreadable start falls back to the server's time, and a past one is raised to it.
    // With the server at 15/01, a typed 10/01 becomes 15/01 and a typed 20/01 stays.
    QDateTime inicio = digitado ? *digitado : servidor;
    if (servidor > inicio) inicio = servidor;

    // The dialog gets the contract, plan, start and launch kind before it is shown, with price
    // option 1 marked beforehand. It only collects the choices; the writing is left to
    // LancaFaturaCarne, and leaving without OK writes nothing.
    TfrmLancarParcelaManutencao janela;
    janela.idContrato = contrato;
    janela.idPlano = CbbChave(ui->cbbPlano);
    janela.InicioManutencao = inicio;
    janela.flLancamentoAniversario = ui->chkTipoLancamento->isChecked();
    qrv::ui::marcaOpcao(*janela.rgValor, 1);
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    LancaFaturaCarne(janela.EdtIni->text(), janela.EdtFim->text(), qrv::ui::opcaoMarcada(*janela.rgValor),
                     CbbChave(janela.cbbTipoLancamento));
}

void TfrmCadContrato::LancaFaturaCarne(const QString& cdRefInicio, const QString& cdRefFinal, int idValor, int idTipo) {
    qrv::db::Query q(DM->ADOConnection1);
    // The join has no column linking the two tables: it pairs the one launch type with the one
    // plan, both by key. The result is empty when either is not found, and the launch then stops
    // before the procedure is called.
    q.setSql(QStringLiteral("SELECT L.flLancaparcelaUnica, L.nnIntervaloMeses, P.* FROM qrvTipoLancamento L "
                            "INNER JOIN qrvPlanoManutencao P ON P.idPlanoManutencao = :plano "
                            "WHERE L.idTipoLancamento = :tipo"));
    q.bind(QStringLiteral("plano"), CbbChave(ui->cbbPlano)).bind(QStringLiteral("tipo"), idTipo);
    objLocal->SalvaTextoSQL(q, QStringLiteral("MontaLancaFaturaCarne.SQL"));
    q.open();
    if (q.isEmpty()) {
        erro(kInserirFalhou);
        return;
    }
    const int intervalo = q.asInteger(QStringLiteral("nnIntervaloMeses"));
    // The price is read from a column of the plan row, picked by the price option and the months
    // between installments. The single installment uses the same option with an interval of 12,
    // whatever the launch type's own interval is.
    const QString coluna = qrv::contratos::ColunaDoValorDoPlano(idValor, intervalo);
    const QString anual = qrv::contratos::ColunaDoValorDoPlano(idValor, 12);
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPGeraFaturaCarneQuorvanel2"));
    // The single installment's reference has month 00 and the year of the final reference. When no
    // column matches the option and interval, a null price is sent rather than a value read from a
    // column with an empty name.
    sp.setValue(QStringLiteral("@idContrato"), ContratoDasPaginas())
        .setValue(QStringLiteral("@cdReferenciaInicial"), cdRefInicio)
        .setValue(QStringLiteral("@cdReferenciaFinal"), cdRefFinal)
        .setValue(QStringLiteral("@cdRefParcelaUnica"), QStringLiteral("00/") + qrv::faturas::AnoDaReferencia(cdRefFinal))
        .setValue(QStringLiteral("@flLancaParcelaUnica"), q.asInteger(QStringLiteral("flLancaparcelaUnica")) != 0)
        .setValue(QStringLiteral("@nnIntervaloMeses"), intervalo)
        .setValue(QStringLiteral("@nmLoginConectado"), Login())
        .setValue(QStringLiteral("@vlParcelaUnica"), anual.isEmpty() ? QVariant() : q.value(anual))
        .setValue(QStringLiteral("@vlParcela"), coluna.isEmpty() ? QVariant() : q.value(coluna))
        .setValue(QStringLiteral("@Retorno"), 0);
    ExecutaLancamento(sp);  // one atomic call: the booklet and all its installments, or nothing
    // Both lists are read again after a failed launch too, because ExecutaLancamento reports the
    // failure only to the user.
    MontaCarneContrato();
    MontaFaturasManutencao();
}

void TfrmCadContrato::IncluirParcelasNoCarneClick() {
    const int carne = CarneEscolhido();
    if (carne == 0) {
        erro(QStringLiteral("Não é possível incluir parcelas, pois não há um carnê na lista. Para gerar um carnê com "
                            "parcelas, use o botão \"Lançar Faturas\"."));
        return;
    }
    TfrmIncluirPareclasNoCarne janela;
    janela.idCarne = carne;
    // The year comes from the text shown for the chosen booklet; a text that is not a number gives
    // 0.
    janela.nnAnoCompetencia = cbbCarnes->currentText().trimmed().toInt();
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    const int geracao = qrv::ui::opcaoMarcada(*janela.rgValor);
    // A column name cannot be a bound parameter, so it is put into the text with arg, while the
    // plan key is bound. Interval 1 picks the monthly price, and a null price is read as 0.
    const QVariant valor = Volte(QStringLiteral("SELECT COALESCE(%1, 0) AS vl FROM qrvPlanoManutencao "
                                                "WHERE idPlanoManutencao = :p")
                                     .arg(qrv::contratos::ColunaDoValorDoPlano(geracao, 1)),
                                 QStringLiteral("vl"), {{QStringLiteral("p"), CbbChave(ui->cbbPlano)}}, 0);
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SP_IncluiFaturasNoCarneQuorvanel"));
    sp.setValue(QStringLiteral("@idCarne"), carne)
        .setValue(QStringLiteral("@cdReferenciaInicial"), janela.EdtIni->text())
        .setValue(QStringLiteral("@cdReferenciaFinal"), janela.EdtFim->text())
        .setValue(QStringLiteral("@vlParcela"), valor)
        .setValue(QStringLiteral("@nmLoginConectado"), Login());
    ExecutaLancamento(sp);
    MontaFaturasManutencao();
}

// ---- Plot-sale invoices ----------------------------------------------------------------------------

void TfrmCadContrato::N11Click() {
    if (!ExigeContrato()) return;
    // A contract may have more than one sale; the ordering makes the pick settled, the lowest key.
    // 0 stands for no sale and ends the command before the dialog opens.
    const qint64 venda = Volte(QStringLiteral("SELECT idVenda FROM vwqrvVendaJazigo WHERE idContrato = :c ORDER BY idVenda"),
                               QStringLiteral("idVenda"), {{QStringLiteral("c"), ContratoDasPaginas()}}, 0)
                             .toLongLong();
    if (venda == 0) {
        erro(QStringLiteral("Não há venda de jazigo neste contrato, portanto não é possível incluir uma fatura."));
        return;
    }
    TfrmIncluirFaturaJazigo janela;
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    const QDate fim = qrv::faturas::PrimeiroDiaDaReferencia(janela.edtFinal->text());
    const int dia = janela.cbbVencimento->currentText().toInt();
    try {
        EmTransacao([&](qrv::db::Connection& con) {
            // `mes` stays on the first day of the month, so the step and the comparison are not
            // affected by the due day. Both ends are included: January to March 2025 gives three
            // invoices.
            for (QDate mes = qrv::faturas::PrimeiroDiaDaReferencia(janela.edtInicio->text()); mes.isValid() && mes <= fim;
                 mes = mes.addMonths(1)) {
                // The chosen day is cut to the length of the month, afresh for each one: day 31
                // gives 31/01, 28/02 and 31/03 in 2025. Without the cut, February would get an
                // invalid date.
                const QDate vencimento(mes.year(), mes.month(), qMin(dia, mes.daysInMonth()));
                const int r = Executa(con, QStringLiteral("spInsereFaturaJazigo"),
                                      {{QStringLiteral("@idVenda"), venda},
                                       {QStringLiteral("@dtVencimento"), QDateTime(vencimento, QTime(0, 0))},
                                       {QStringLiteral("@vlFatura"), QVariant::fromValue(janela.edtValor->Valor())},
                                       {QStringLiteral("@idFormaPagamento"), CbbChave(janela.cmbFormaPagamento)},
                                       {QStringLiteral("@nmLoginConectado"), Login()}});
                // The exception also undoes the months already inserted in this run, which is why
                // the message can say that no invoice was included.
                if (r == -1)
                    throw RecusaNoLote{QStringLiteral("Não foi possível incluir a fatura de vencimento ") +
                                 vencimento.toString(QStringLiteral("dd/MM/yyyy")) +
                                 QStringLiteral(". Nenhuma fatura foi incluída.")};
            }
        });
    } catch (const RecusaNoLote& r) {
        erro(r.mensagem);
        return;
    } catch (const qrv::db::DbError&) {
        erro(QStringLiteral("Não foi possível incluir as faturas. Nenhuma fatura foi incluída."));
        return;
    }
    // Reached only when EmTransacao has returned without an exception, so the invoices are
    // committed before the message and the new reading of the list.
    informa(QStringLiteral("Fatura inserida com sucesso!"));
    MontaFaturasJazigo();
}

// ---- New due dates ---------------------------------------------------------------------------------

void TfrmCadContrato::AlterarVencimentoFaturas1Click() { AlteraVencimentos(lsvFaturasJazigo, true); }

void TfrmCadContrato::MenuItem3Click() { AlteraVencimentos(lsvFaturasManutencao, false); }

// Serves both invoice pages. `jazigo` decides where the payment date is looked up and which list
// is read again; the dialog, the procedure and the transaction are the same.
void TfrmCadContrato::AlteraVencimentos(QTreeWidget* lista, bool jazigo) {
    if (!ExigeContrato()) return;
    const QList<QTreeWidgetItem*> marcadas = qrv::ui::marcados(*lista);
    for (QTreeWidgetItem* item : marcadas) {
        // A plot row carries its payment date in its record, a maintenance row as column text. The
        // +1 is there because the ncol numbers start after the tree's column 0, which holds the
        // reference.
        const bool paga = jazigo ? item->data(0, qrv::contratos::kPapelDaFatura).value<TFaturaJazigo>().dtPago.isValid()
                                 : !item->text(ncoldtPagoMan + 1).trimmed().isEmpty();
        // One paid row stops the whole command before the date is asked for; the unpaid rows are
        // not changed without it.
        if (paga) {
            erro(QStringLiteral("Não é permitido alterar o vencimento de faturas pagas. Desmarque a fatura de referência: ") +
                 item->text(0));
            return;
        }
    }
    if (marcadas.isEmpty()) {
        erro(QStringLiteral("É necessário marcar uma ou mais faturas para alterar o vencimento"));
        return;
    }
    TfrmEditaVencimento janela;
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    const auto lida = qrv::leDataHora(janela.edtDtVencimento->text());
    if (!lida) return;  // the dialog accepts only a valid date
    const QDate primeira = lida->date();
    try {
        EmTransacao([&](qrv::db::Connection& con) {
            // The rows get consecutive months in the order of `marcadas`. The count starts from
            // the first date each time, not from the previous one: 31/01/2025 gives 31/01, 28/02
            // and 31/03, where adding month by month would stay on 28.
            for (int k = 0; k < marcadas.size(); ++k) {
                const int r = Executa(con, QStringLiteral("SPUcntFatura_dtVencimento"),
                                      {{QStringLiteral("@idFatura"), FaturaDaLinha(marcadas[k])},
                                       {QStringLiteral("@dtVencimento"), QDateTime(primeira.addMonths(k), QTime(0, 0))},
                                       {QStringLiteral("@nmLoginConectado"), Login()}});
                if (r == -1)
                    throw RecusaNoLote{QStringLiteral("Não foi possível alterar o vencimento da fatura de referência: ") +
                                 marcadas[k]->text(0) + QStringLiteral(". Nenhum vencimento foi alterado.")};
            }
        });
    } catch (const RecusaNoLote& r) {
        erro(r.mensagem);
        return;
    } catch (const qrv::db::DbError&) {
        erro(QStringLiteral("Não foi possível alterar os vencimentos. Nenhum vencimento foi alterado."));
        return;
    }
    // The list is read again only here, after the commit, because the steps and the refusal
    // message still use the row pointers in `marcadas`.
    if (jazigo)
        MontaFaturasJazigo();
    else
        MontaFaturasManutencao();
    informa(QStringLiteral("Operação concuída!"));
}

// ---- Releases --------------------------------------------------------------------------------------

void TfrmCadContrato::ParcelUnicaClick() {
    // Counts the user's membership of the group; 0 means no permission. It comes before the
    // contract check, so a user without permission gets that message whether or not a contract is
    // open.
    const int grupo = Volte(QStringLiteral("SELECT COUNT(*) AS Qtd FROM segUsuarioGrupo WHERE idGrupo = :g AND idPessoa = :u"),
                            QStringLiteral("Qtd"),
                            {{QStringLiteral("g"), kGrupoLiberaParcelaUnica}, {QStringLiteral("u"), objLocal->idUsuario}}, 0)
                          .toInt();
    if (grupo < 1) {
        informa(QStringLiteral("Usuário Sem Permissão Para Liberar Parcela Única fora do Prazo!"));
        return;
    }
    if (!ExigeContrato()) return;
    TfrmLiberaParcela janela;
    janela.idContrato = ContratoDasPaginas();
    // A window of its own is placed in screen coordinates, so the point 15 pixels inside this form
    // is converted first.
    janela.move(mapToGlobal(QPoint(15, 15)));
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    LiberaParcelaUnica(CbbChave(janela.cbbCarne), CbbChave(janela.cbbDesconto));
}

void TfrmCadContrato::LiberaParcelaUnica(int idCarneL, int Porcentagem) {
    // The history row is written with the release, in its transaction: a refused release leaves
    // none, as nothing was released.
    const int contrato = ContratoDasPaginas();
    try {
        EmTransacao([&](qrv::db::Connection& con) {
            // The percentage chosen in the dialog goes to the procedure as a number and to the
            // history as text. The refusal test stands between the two, so that the history is
            // reached only after an accepted release.
            const int r = Executa(con, QStringLiteral("SPUqrvCarneParcelaUnica2"),
                                  {{QStringLiteral("@idCarne"), idCarneL},
                                   {QStringLiteral("@prValor"), Porcentagem},
                                   {QStringLiteral("@nmLogin"), Login()}});
            if (r == -1) throw RecusaNoLote{QStringLiteral("Tentativa de Liberar falhou!")};
            GravaHistoricoContrato(con, contrato, objLocal->idUsuario, false,
                                   historico::LiberacaoParcelaUnica(QString::number(Porcentagem)));
        });
    } catch (const RecusaNoLote& r) {
        erro(r.mensagem);
        return;
    } catch (const qrv::db::DbError&) {
        erro(QStringLiteral("Tentativa de Liberar falhou!"));
        return;
    }
    informa(QStringLiteral("Fatura Anual Liberada com Sucesso!"));
}

// Gives the release that btnLancarFaturasClick accepts in place of a plot or a paid sale.
void TfrmCadContrato::LiberarLanamentoManutenaoSemDefinio1Click() {
    if (!ExigeContrato()) return;
    const int contrato = ContratoDasPaginas();
    try {
        EmTransacao([&](qrv::db::Connection& con) {
            const int r = Executa(con, QStringLiteral("SPIqrvLiberacaoLancamentoManutencao"),
                                  {{QStringLiteral("@idContrato"), contrato},
                                   {QStringLiteral("@idUsuario"), objLocal->idUsuario}});
            if (r == -1) throw RecusaNoLote{kInserirFalhou};
            // Written with the same connection as the release: if the history fails, the release
            // is rolled back too.
            GravaHistoricoContrato(con, contrato, objLocal->idUsuario, false, historico::LiberarLancamentoSemDefinicao());
        });
    } catch (const RecusaNoLote& r) {
        erro(r.mensagem);
        return;
    } catch (const qrv::db::DbError&) {
        erro(kInserirFalhou);
        return;
    }
    informa(QStringLiteral("Liberação Aplicada com Sucesso!"));
}

// ---- Discount releases -----------------------------------------------------------------------------

void TfrmCadContrato::btnRemoverClick() {
    const auto selecionados = lvDescontos->selectedItems();
    if (selecionados.isEmpty()) {
        informa(QStringLiteral("Selecione o Desconto que deseja Remover"));
        return;
    }
    QTreeWidgetItem* item = selecionados.first();
    // 6 is the yes answer; another answer leaves the discount as it is.
    if (MSG_SIM_NAO(QStringLiteral("Deseja remover o desconto selecionado?"), true) != 6) return;
    const int contrato = ContratoDasPaginas();
    // Built before the row is deleted, as the history needs its texts. The space is added only
    // with a second part: "A" and "B" give "A B", "A" alone stays "A".
    const QString descricao = item->text(2) + (item->text(3).isEmpty() ? QString() : QStringLiteral(" ") + item->text(3));
    try {
        EmTransacao([&](qrv::db::Connection& con) {
            qrv::db::Query q(con);
            q.setSql(QStringLiteral("DELETE FROM qrvLiberaDescontoVenda WHERE idRegistro = :r AND idContrato = :c"));
            // The contract is matched along with the key, so a row of another contract is not
            // removed. A count other than 1, such as 0 when the record was already gone, is a
            // refusal and leaves no history row.
            if (q.bind(QStringLiteral("r"), qrv::ui::chave(*item)).bind(QStringLiteral("c"), contrato).exec() != 1)
                throw RecusaNoLote{};
            GravaHistoricoContrato(con, contrato, objLocal->idUsuario, false, historico::RemocaoDeDesconto(descricao));
        });
    } catch (...) {  // a refusal (the row was gone) or a database error: nothing changed
        informa(QStringLiteral("Erro ao Remover Desconto"));
        return;
    }
    // Deleting a QTreeWidgetItem also takes it out of its tree, so the list needs no new reading.
    // It waits for the commit, so a failed removal keeps the row on screen.
    delete item;
    informa(QStringLiteral("Desconto Removido com Sucesso"));
}
