// The event register's save: the checks in their order, the record the window fills, the procedures'
// parameters and the one transaction the save runs in.
#include "events/ufrmCadEvento.h"
#include "events/CertidaoDoEvento.h"
#include "events/NotificacaoDoEvento.h"

#include "platform/db/Transaction.h"
#include "ui_ufrmCadEvento.h"
#include "ui_ufrmCadEventoFalecido.h"
#include "ui_ufrmCadEventoObito.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "events/RegrasDoEvento.h"
#include "platform/core/DataHoraPtBr.h"

using namespace qrv::eventos;

namespace {

// The message of a failed check, the page it moves to and the control it focuses.
void RecusaCampoDoEvento(QTabWidget* paginas, QWidget* pagina, QWidget* campo, const QString& mensagem) {
    // Checks, fills and runs the save of an event. tbtGravaClick calls VerificaGravacao first,
    // then opens the transaction and calls Grava; SetInsert, SetUpdate and SetDelete fill the
    // procedures' parameters, SetKey takes the new key, and AposProcedimentoDeGravar adds the
    // notices and the certificate. DadosDaTela reads date and hour without testing them, so it
    // depends on the checks having passed. ChaveID and m_certidaoSubstituida are shared by these
    // steps and are put back or cleared when the save fails.
    MSG_OK(mensagem, true);
    paginas->setCurrentWidget(pagina);
    campo->setFocus();
}

// True when no digit was typed: an hour box showing only its colon counts as empty, while "1"
// before the colon does not and goes on to the check of the hour itself.
bool SoMascara(const QString& texto) { return RetornaNumeros(texto).isEmpty(); }

}  // namespace

// The person tab in front decides between deceased and member, for the checks as well as for the
// saved record.
bool TfrmCadEvento::AbaFalecidoAtiva() const { return uiFalecido->PgcMembro->currentWidget() == uiFalecido->tbsFalecido; }

bool TfrmCadEvento::VerificaGravacao() {
    QWidget* evento = pgcDados->widget(0);
    // The pages are reached as parents of a control on them. setCurrentWidget needs the page
    // itself, so a container put between control and page would break the jump to it.
    QWidget* falecido = uiFalecido->PgcMembro->parentWidget();
    QWidget* obito = uiObito->edtFalecimento->parentWidget();
    if (SoMascara(ui->edtHora->text())) {
        RecusaCampoDoEvento(pgcDados, evento, ui->edtHora, QStringLiteral("Favor a Informa a hora do Evento!"));
        return false;
    }
    // An hour typed only in part is no hour: refused here rather than failing inside the save.
    if (RetornaNumeros(ui->edtHora->text()).size() != 4 || !ValidaHora(ui->edtHora->text(), true)) {
        RecusaCampoDoEvento(pgcDados, evento, ui->edtHora, QStringLiteral("A hora do Evento digitada é inválida!"));
        return false;
    }
    // Must pass before the exhumation check below and DadosDaTela, which both dereference the
    // parsed date without testing it.
    if (!ValidaData(ui->edtDataEvento->text(), true)) {
        RecusaCampoDoEvento(pgcDados, evento, ui->edtDataEvento, QStringLiteral("A data do Evento digitada é inválida!"));
        return false;
    }
    if (idContrato <= 0) {
        RecusaCampoDoEvento(pgcDados, evento, ui->edtContrato, QStringLiteral("Informar um Número de Contrato Válido!"));
        return false;
    }
    if (idGaveta <= 0) {
        RecusaCampoDoEvento(pgcDados, falecido, uiFalecido->edtGaveta, QStringLiteral("Informar uma Gaveta para o Evento!"));
        return false;
    }
    // Only the tab in front is checked. The texts of the other tab still go into the record,
    // unchecked, because DadosDaTela copies both.
    if (AbaFalecidoAtiva()) {
        if (uiFalecido->edtNomeFalecido->text().trimmed().isEmpty()) {
            RecusaCampoDoEvento(pgcDados, falecido, uiFalecido->edtNomeFalecido, QStringLiteral("Informar o Nome do Falecido!"));
            return false;
        }
        if (!ValidaData(uiObito->edtFalecimento->text(), true)) {
            RecusaCampoDoEvento(pgcDados, obito, uiObito->edtFalecimento, QStringLiteral("A data do Falecimento digitada é inválida!"));
            return false;
        }
        const int tipo = TipoEventoSelecionado().idTipoEvento;
        const QDate dataDoEvento = qrv::leDataHora(ui->edtDataEvento->text())->date();
        // Asked for every event on the deceased's tab, since the type is one of the arguments; the
        // member's tab has no such hold. The permitted date is looked up by idFalecidoMembro and
        // the release by the session's user.
        if (ExumacaoRetida(tipo, DataPermitidaDaExumacao(DM->ADOConnection1, idFalecidoMembro), dataDoEvento,
                           UsuarioLiberaExumacao(DM->ADOConnection1, Sessao().idUsuario))) {
            MSG_OK(QStringLiteral("A exumação ainda não pode ser realizada!"), true);
            MSG_OK(QStringLiteral("Você não possui permissão para liberar esta exumação!"), true);
            pgcDados->setCurrentWidget(evento);
            return false;
        }
    } else {
        if (uiFalecido->edtNomePessoa->text().trimmed().isEmpty()) {
            RecusaCampoDoEvento(pgcDados, falecido, uiFalecido->edtNomePessoa, QStringLiteral("Informar o Nome da Pessoa!"));
            return false;
        }
        if (uiFalecido->edtMembro->text().trimmed().isEmpty()) {
            RecusaCampoDoEvento(pgcDados, falecido, uiFalecido->edtMembro, QStringLiteral("Informar o Membro do Corpo da Pessoa!"));
            return false;
        }
    }
    return true;
}

// Call it only after VerificaGravacao has returned true: the date and hour are dereferenced as
// parsed, and an unreadable text would leave nothing to dereference.
DadosDoEvento TfrmCadEvento::DadosDaTela() const {
    DadosDoEvento d;
    const TTipoEvento& tipo = TipoEventoSelecionado();
    d.idEvento = static_cast<int>(ChaveID);
    d.dtEvento = QDateTime(qrv::leDataHora(ui->edtDataEvento->text())->date(), *qrv::leHora(ui->edtHora->text()));
    d.idTipoEvento = tipo.idTipoEvento;
    d.idOS = idOS;
    d.idContrato = idContrato;
    // The origin contract counts only while its box has text, so emptying the box is enough to
    // save 0 even if idContratoOrigem still holds a key.
    d.idContratoOrigem = ui->edtContratoOrigem->text().trimmed().isEmpty() ? 0 : idContratoOrigem;
    d.idGaveta = idGaveta;
    d.Membro = !AbaFalecidoAtiva();
    d.CadastraPessoa = d.Membro ? tipo.flCadastraMembro : tipo.flCadastraFalecido;
    const bool localiza = d.Membro ? tipo.flLocalizaMembro : tipo.flLocalizaFalecido;
    // Inserting sends 0 when the type registers the person or does not locate one. With
    // idFalecidoMembro 57, an insert of a type that only locates sends 57, an insert of a
    // registering type sends 0, and an alteration sends 57 in both cases.
    d.idFalecidoMembro = (d.CadastraPessoa || !localiza) && Op == TOperacao::i ? 0 : idFalecidoMembro;
    d.idTipoDocumentoEvento = CbbChave(ui->cbbDocumentos);
    d.dsComentario = ui->memComentario->toPlainText();
    // The check box counts only for a type that frees the drawer; a mark left from another type is
    // ignored.
    d.DesocupaGaveta = tipo.flDesocupaGaveta && uiFalecido->chkDesocupaGaveta->isChecked();
    d.idFunerariaPrestadora = idFunerariaPrestadora;
    d.cdCaixaOssaria = ui->edtCaixaOssaria1->text();
    d.cdCaixaOssariaDois = ui->edtCaixaOssaria2->text();
    const auto& f = *uiFalecido;
    const auto& o = *uiObito;
    d.Falecido.idReligiao = CbbChave(f.cbbReligiao);
    d.Falecido.idCartorio = idCartorio;
    d.Falecido.idTipoSepultamento = CbbChave(o.cbbRegistro);
    d.Falecido.idParentesco = CbbChave(f.cbbParentesco);
    d.Falecido.nmFalecido = f.edtNomeFalecido->text();
    d.Falecido.dtNascimento = f.edtNascimento->text();
    d.Falecido.dtFalecimento = o.edtFalecimento->text();
    d.Falecido.nmPai = f.edtPai->text();
    d.Falecido.nmMae = f.edtMae->text();
    // Compares the shown text, so anything but "Masculino", an empty selection included, is saved
    // as not male.
    d.Falecido.flMasculino = f.cbbSexo->currentText() == QLatin1String("Masculino");
    d.Falecido.qtFilhos = f.edtQtdFilhos->text();
    d.Falecido.flTanato = o.chkTanato->isChecked();
    d.Falecido.nmLogradouro = f.edtLogradouro->text();
    d.Falecido.nnEndereco = f.edtNumero->text();
    d.Falecido.nmBairro = f.edtBairro->text();
    d.Falecido.nmCidade = f.edtCidade->text();
    d.Falecido.dsComplementoEndereco = f.edtComplemento->text();
    d.Falecido.cdCEP = f.edtCEP->text();
    d.Falecido.dsPontoRefReside = f.edtPontoRef->text();
    d.Falecido.cdDeclaracaoObito = o.edtDeclaracaoObito->text();
    d.Falecido.cdCertidaoObito = o.edtCertidaoObito->text();
    d.Falecido.cdLivroObito = o.edtLivroObito->text();
    d.Falecido.nnFolhaLivroObito = o.edtFolha->text();
    d.Falecido.cdCertidaoObitoMatricula = o.edtMatricula->text();
    d.Falecido.dsOutrosDocumentos = o.edtOutrosDocumentos->text();
    d.Falecido.dsObservacoes = o.memObservacoesObito->toPlainText();
    d.Falecido.dsCausaMorte = o.edtCausaMorte->text();
    d.cdGuiaSepultamento = ui->edtGuia->text();
    d.nnLivroSepultamento = ui->edtLivro->text();
    d.nnOrdemSepultamento = ui->edtOrdem->text();
    d.nnPaginaSepultamento = ui->edtPagina->text();
    d.MembroCorpo.nmPessoa = f.edtNomePessoa->text();
    d.MembroCorpo.nmMae = f.edtMaeMembro->text();
    // The CPF goes without its punctuation, while the RG below is passed as typed.
    d.MembroCorpo.cdCPF = RetornaNumeros(f.edtCPF->text());
    d.MembroCorpo.cdRG = f.edtRG->text();
    d.MembroCorpo.nmMembros = f.edtMembro->text();
    d.nnVersao = m_versao;
    return d;
}

void TfrmCadEvento::SetInsert() { PreencheInsercao(SPI, DadosDaTela(), Sessao().idUsuario); }

void TfrmCadEvento::SetUpdate() { PreencheAlteracao(SPU, DadosDaTela(), Sessao().idUsuario); }

void TfrmCadEvento::SetDelete() {
    // Person, drawer and occupation come from the list's current row and not from the window's
    // fields, which may have been changed since. ChaveID must therefore belong to that same row.
    PreencheExclusao(SPD, static_cast<int>(ChaveID), QRY.asInteger(QStringLiteral("idGaveta")),
                     QRY.asFlag(QStringLiteral("flOcupaGaveta")), QRY.asInteger(QStringLiteral("idFalecido")),
                     QRY.asInteger(QStringLiteral("idMembroCorpo")));
}

void TfrmCadEvento::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idEvento")); }

void TfrmCadEvento::AposProcedimentoDeGravar() {
    // The notices need the key that SetKey took from the insert's parameters, so they cannot be
    // written any earlier.
    if (Op == TOperacao::i && TipoEventoSelecionado().flNotificacao)
        InsereMensagemNotificacao(DM->ADOConnection1, static_cast<int>(ChaveID), Sessao().idUsuario);
    // Runs for inserts and alterations alike, still inside the transaction that tbtGravaClick
    // opened.
    GravaCertidaoEscolhida();
    TfrmCad_SPMestreDetalhe::AposProcedimentoDeGravar();
}

void TfrmCadEvento::tbtGravaClick() {
    if (!VerificaGravacao()) return;
    // The event, its person, the occupation and what the insert adds after it are one transaction: a
    // failure anywhere leaves nothing, and a second "Grava" cannot insert the event twice.
    qrv::db::Connection& con = DM->ADOConnection1;
    // SetKey may already have replaced ChaveID when a later step fails. Restoring it keeps the
    // window from pointing at an event that the rollback has undone.
    const qint64 chaveAntes = ChaveID;
    qrv::db::Transaction transacao(con);
    bool gravou = false;
    // Clears any name left by an earlier save, so the removal after the commit can only concern
    // this one.
    m_certidaoSubstituida.reset();
    try {
        gravou = Grava();
    } catch (...) {
        ChaveID = chaveAntes;
        m_certidaoSubstituida.reset();
        transacao.rollbackAndRethrow();
    }
    // A false result is undone like an exception but ends quietly here, with "Opções" left as it
    // was.
    if (!gravou) {
        ChaveID = chaveAntes;
        m_certidaoSubstituida.reset();
        transacao.rollback();
        return;
    }
    transacao.commit();
    // The storage is not part of the database transaction. If the old object went before the
    // commit, a rollback would leave the event naming a certificate that no longer exists.
    if (m_certidaoSubstituida) RemoveObjetoDaCertidao(*m_certidaoSubstituida);
    m_certidaoSubstituida.reset();
    MostraOpcoes(true);
}
