// The event type's part of the event register: the type combo, the states its flags give the person
// tabs, the drawer and the death data, and the two drawer operations of "Opções".
#include "events/ufrmCadEvento.h"

#include "ui_ufrmCadEvento.h"
#include "ui_ufrmCadEventoFalecido.h"
#include "ui_ufrmCadEventoObito.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/uDM.h"
#include "events/ChavesDoEvento.h"
#include "events/ufrmEditaJazigoEvento.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"

#include <QPalette>

using namespace qrv::eventos;

// Loads the event types and turns the flags of the chosen one into what the register shows and
// lets the user edit. Combo items carry an index into m_tipos, so the types must be loaded before
// one is selected, and the other methods read the choice through TipoEventoSelecionado.
// CmbTipoChange resets what depended on the former type, CmbTipoClick sets the death data and the
// drawer button, and MostraAbaDoTipo picks the person tab and has AtivaCampos lock or open its
// fields. The two drawer operations at the end work on the current row of QRY instead, not on the
// combo.
void TfrmCadEvento::MontaTipoEvento() {
    ui->CmbTipo->clear();
    m_tipos = LeTiposDeEvento(DM->ADOConnection1);
    // The item data is the position in m_tipos, not the type's id: the third type carries 2. Combo
    // and vector must therefore be refilled together.
    for (std::size_t i = 0; i < m_tipos.size(); ++i) ui->CmbTipo->addItem(m_tipos[i].nmTipoEvento, static_cast<int>(i));
    ui->CmbTipo->setCurrentIndex(0);
}

// Gives a reference that is valid even with no choice: a blank type stands in, so callers can test
// flags without a null check. The reference points into m_tipos and must not be held across
// MontaTipoEvento.
const TTipoEvento& TfrmCadEvento::TipoEventoSelecionado() const {
    static const TTipoEvento nenhum;
    const int i = ui->CmbTipo->currentIndex();
    if (i < 0) return nenhum;
    const int objeto = ui->CmbTipo->itemData(i).toInt();
    // With four types loaded, 0 to 3 are accepted; anything else yields the blank type.
    return objeto >= 0 && objeto < static_cast<int>(m_tipos.size()) ? m_tipos[static_cast<std::size_t>(objeto)] : nenhum;
}

// An id that is not in the list leaves the selection as it was, without notice.
void TfrmCadEvento::SelecionaTipoEvento(int id) {
    for (int i = 0; i < ui->CmbTipo->count(); ++i) {
        const int objeto = ui->CmbTipo->itemData(i).toInt();
        if (m_tipos[static_cast<std::size_t>(objeto)].idTipoEvento == id) {
            ui->CmbTipo->setCurrentIndex(i);
            return;
        }
    }
}

void TfrmCadEvento::MontaTipoRegistro() {
    MontaCbbDaConsulta(uiObito->cbbRegistro,
                       QStringLiteral("SELECT idTipoSepultamento, dsTipoSepultamento FROM qrvTipoSepultamento ORDER BY dsTipoSepultamento"),
                       QStringLiteral("idTipoSepultamento"), QStringLiteral("dsTipoSepultamento"), QString(), 0);
    // An empty combo gets -1, Qt's value for no selection.
    uiObito->cbbRegistro->setCurrentIndex(uiObito->cbbRegistro->count() > 0 ? 0 : -1);
}

// Part of the reset on a change of type. It also hides the ossuary box fields, so a caller that
// needs them must show them afterwards.
void TfrmCadEvento::LimpaDados() {
    for (QLineEdit* e : {uiFalecido->edtNomeFalecido, uiFalecido->edtNascimento, uiFalecido->edtCidade, uiFalecido->edtBairro,
                         uiFalecido->edtLogradouro, uiFalecido->edtNumero, uiFalecido->edtCEP, uiFalecido->edtComplemento,
                         uiFalecido->edtPontoRef, uiFalecido->edtNomePessoa, uiFalecido->edtRG, uiFalecido->edtCPF,
                         uiFalecido->edtMembro})
        e->clear();
    for (QComboBox* c : {uiFalecido->cbbSexo, uiFalecido->cbbParentesco, uiFalecido->cbbReligiao})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    for (QWidget* w : {static_cast<QWidget*>(ui->lblCaixas), static_cast<QWidget*>(ui->lblCaixa1), static_cast<QWidget*>(ui->lblCaixa2),
                       static_cast<QWidget*>(ui->edtCaixaOssaria1), static_cast<QWidget*>(ui->edtCaixaOssaria2)})
        w->hide();
    // Hiding a field keeps its text, so the box numbers are cleared as well and cannot linger
    // under another type.
    ui->edtCaixaOssaria1->clear();
    ui->edtCaixaOssaria2->clear();
}

// First undoes what the former type set up, then opens what the new type's flags ask for, and last
// deals with a second contract as the source of data.
void TfrmCadEvento::CmbTipoChange() {
    ui->edtOS->clear();
    ui->edtOS->setEnabled(false);
    ui->lblOS->setEnabled(false);
    ui->btnOS->setEnabled(false);
    // The ids are zeroed along with the texts; otherwise a service order, contract or person
    // picked under the former type would stay attached behind an empty field.
    idOS = 0;
    ui->edtContratoOrigem->hide();
    ui->lblContratoOrigem->hide();
    ui->edtContratoOrigem->clear();
    idContratoOrigem = 0;
    idFalecidoMembro = 0;
    LimpaDados();
    const TTipoEvento& tipo = TipoEventoSelecionado();
    // Must follow LimpaDados, which hides these same widgets.
    if (tipo.flLiberaLacre) {
        for (QWidget* w : {static_cast<QWidget*>(ui->lblCaixas), static_cast<QWidget*>(ui->lblCaixa1), static_cast<QWidget*>(ui->lblCaixa2),
                           static_cast<QWidget*>(ui->edtCaixaOssaria1), static_cast<QWidget*>(ui->edtCaixaOssaria2)})
            w->show();
    }
    if (tipo.flCadastraFalecido || tipo.flCadastraMembro) {
        ui->edtOS->setEnabled(true);
        ui->lblOS->setEnabled(true);
        ui->btnOS->setEnabled(true);
    }
    if (!UsaContratoOrigem(tipo.idTipoEvento)) return;
    if (MSG_SIM_NAO(QStringLiteral("Esta Evento Irá Utilizar Dados de OUTRO contrato ?")) != qrv::ui::mrYes) return;
    ui->edtContratoOrigem->show();
    ui->lblContratoOrigem->show();
    TfrmLocalizaContratoQuorv picker;
    picker.Contrato = idContrato;
    // Cancelling, or confirming without a row, leaves idContratoOrigem at 0 while the origin field
    // stays visible and empty.
    if (qrv::ui::dialogos().executaModal(picker) == qrv::ui::mrOk && picker.qry.isOpen() && !picker.qry.isEmpty()) {
        ui->edtContratoOrigem->setText(picker.qry.asString(QStringLiteral("cdContrato")).trimmed());
        idContratoOrigem = picker.qry.asInteger(QStringLiteral("idContrato"));
    }
}

void TfrmCadEvento::CmbTipoClick() {
    const TTipoEvento& tipo = TipoEventoSelecionado();
    // The death data page is found through the parent of one of its fields, so its place among the
    // tabs may change.
    QWidget* obito = uiObito->edtFalecimento->parentWidget();
    const int paginaDoObito = pgcDados->indexOf(obito);
    pgcDados->setTabVisible(paginaDoObito, MostraDadosDoObito(tipo));
    // The outcome depends on the type, on whether the user is inserting or altering, and on the
    // AlteraGaveta right, so the same type can show the drawer button in one mode and not in
    // another.
    const EstadoDaGaveta estado = EstadoDaGavetaDoTipo(tipo, Op == TOperacao::i, Op == TOperacao::u, AlteraGaveta);
    // The drawer cannot be typed for any type; just the button beside it comes and goes.
    uiFalecido->edtGaveta->setReadOnly(true);
    uiFalecido->btnGaveta->setVisible(estado.botaoVisivel);
    obito->setEnabled(estado.obitoHabilitado);
    uiFalecido->chkDesocupaGaveta->setVisible(tipo.flDesocupaGaveta);
}

// Falecido chooses which group of fields is treated, the deceased's or the member's; Ativa says
// whether they are to be typed. The other group is left untouched.
void TfrmCadEvento::AtivaCampos(bool Falecido, bool Ativa) {
    const bool alterando = Op == TOperacao::u;
    // The colours come from the window's own palette, so a locked field takes the button colour of
    // the current theme instead of a fixed grey.
    const auto cor = [this, Ativa](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, palette().color(Ativa ? QPalette::Base : QPalette::Button));
        w->setPalette(p);
    };
    if (Falecido) {
        auto& f = *uiFalecido;
        // The name has its own rule. With Ativa false, altering locks it and hides the search
        // button, while inserting leaves it writable and shows the button; with Ativa true it is
        // writable and the button is hidden.
        f.edtNomeFalecido->setReadOnly(!Ativa && alterando);
        f.btnNomeFalecido->setVisible(!Ativa && !alterando);
        // The cast is there because a braced list needs a single element type, and edtQtdFilhos is
        // of another class.
        for (QLineEdit* e : {f.edtNascimento, f.edtPai, f.edtMae, f.edtCidade, f.edtBairro, f.edtLogradouro, f.edtNumero, f.edtCEP,
                             f.edtComplemento, f.edtPontoRef, static_cast<QLineEdit*>(f.edtQtdFilhos)})
            e->setReadOnly(!Ativa);
        for (QComboBox* c : {f.cbbSexo, f.cbbReligiao, f.cbbParentesco}) c->setEnabled(Ativa);
        for (QWidget* w : {static_cast<QWidget*>(f.edtNomeFalecido), static_cast<QWidget*>(f.edtNascimento),
                           static_cast<QWidget*>(f.edtPai), static_cast<QWidget*>(f.edtMae), static_cast<QWidget*>(f.edtCidade),
                           static_cast<QWidget*>(f.edtBairro), static_cast<QWidget*>(f.edtLogradouro),
                           static_cast<QWidget*>(f.edtNumero), static_cast<QWidget*>(f.edtCEP),
                           static_cast<QWidget*>(f.edtComplemento), static_cast<QWidget*>(f.edtPontoRef),
                           static_cast<QWidget*>(f.edtQtdFilhos)})
            cor(w);
        return;
    }
    auto& m = *uiFalecido;
    // Same rule for the member's name as for the deceased's above.
    m.edtNomePessoa->setReadOnly(!Ativa && alterando);
    m.btnNomePessoa->setVisible(!Ativa && !alterando);
    for (QLineEdit* e : {m.edtMaeMembro, m.edtRG, m.edtCPF, m.edtMembro}) e->setReadOnly(!Ativa);
    for (QWidget* w : {static_cast<QWidget*>(m.edtNomePessoa), static_cast<QWidget*>(m.edtMaeMembro),
                       static_cast<QWidget*>(m.edtRG), static_cast<QWidget*>(m.edtCPF), static_cast<QWidget*>(m.edtMembro)})
        cor(w);
}

void TfrmCadEvento::MostraAbaDoTipo() {
    const UsoDaPessoa uso = UsoDaPessoaDoTipo(TipoEventoSelecionado());
    uiFalecido->chkDesocupaGaveta->setVisible(TipoEventoSelecionado().flDesocupaGaveta);
    // A type that uses no person leaves the tabs and fields as they stand.
    if (uso == UsoDaPessoa::Nenhum) return;
    const bool falecido = UsaAbaDeFalecido(uso);
    uiFalecido->PgcMembro->setCurrentWidget(falecido ? uiFalecido->tbsFalecido : uiFalecido->tbsMembro);
    // Positions 0 and 1 are the deceased's and the member's tabs; their order in the form must
    // match these numbers.
    uiFalecido->PgcMembro->setTabVisible(0, falecido);
    uiFalecido->PgcMembro->setTabVisible(1, !falecido);
    // Has to run before the block for the contract's persons, which overrides it: AtivaCampos with
    // true opens the name and hides the button, and that block then locks the name and shows the
    // button again.
    AtivaCampos(falecido, PessoaDigitada(uso));
    if (!PessoaDigitada(uso)) return;
    if (PessoaDoPlano(falecido)) {
        // The person comes from the contract's persons: the name is chosen, not typed.
        QLineEdit* nome = falecido ? uiFalecido->edtNomeFalecido : uiFalecido->edtNomePessoa;
        nome->setReadOnly(true);
        QPalette p = nome->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        nome->setPalette(p);
        (falecido ? uiFalecido->btnNomeFalecido : uiFalecido->btnNomePessoa)->setVisible(true);
    }
    // Reached only for a typed person. While inserting with a service order filled in, the person
    // is fetched from that order; the argument is true for a member.
    if (Op == TOperacao::i && !ui->edtOS->text().trimmed().isEmpty()) MontaFalecidoOS(!falecido);
}

// ---- Release of an exhumation's drawer, change of drawer ----------------------------------------------

void TfrmCadEvento::LiberarGavetaExumacaoClick() {
    // Releases the drawer of the current row, but only if the person of that event is still the
    // one lying in it.
    if (!ListaComLinhas()) return;
    if (!AlteraGaveta) {
        MSG_OK(QStringLiteral("Sem permissão para Alterar nesta janela!"), true);
        return;
    }
    const int idGavetaDaLinha = QRY.asInteger(QStringLiteral("idGaveta"));
    const int falecido = QRY.asInteger(QStringLiteral("idFalecido"));
    const int membro = QRY.asInteger(QStringLiteral("idMembroCorpo"));
    qrv::db::Query q(DM->ADOConnection1);
    // The occupant is read afresh, since the drawer may have changed hands after the event.
    // COALESCE takes the deceased, then the member, then 0: null and 15 give 15.
    q.setSql(QStringLiteral("SELECT COALESCE(idFalecido, idMembroCorpo, 0) AS Ocupante FROM qrvGaveta WHERE idGaveta = :g"));
    q.bind(QStringLiteral("g"), idGavetaDaLinha).open();
    const int ocupante = q.isEmpty() ? 0 : q.asInteger(QStringLiteral("Ocupante"));
    // A 0 in the event means it has no deceased, and the test is skipped. Deceased 8 against
    // occupant 12 is refused, and so is 8 against an empty drawer, which counts as 0.
    if (falecido != 0 && falecido != ocupante) {
        MSG_OK(QStringLiteral("O Falecido é diferente do que está na Gaveta Atualmente!"), true);
        return;
    }
    if (membro != 0 && membro != ocupante) {
        MSG_OK(QStringLiteral("O Membro é diferente do que está na Gaveta Atualmente!"), true);
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente liberar a gaveta ") + QRY.asString(QStringLiteral("cdGaveta")).trimmed() +
                        QStringLiteral(" deste evento?"),
                    true) != qrv::ui::mrYes)
        return;
    DesocupaGaveta(idGavetaDaLinha, QRY.asInteger(QStringLiteral("idEvento")));
}

// Reports the result itself and returns nothing, so the caller cannot tell success from failure.
void TfrmCadEvento::DesocupaGaveta(int idGavetaDaLinha, int idEvento) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUqrvgavetaDesocupa2"));
    sp.setValue(QStringLiteral("@idGaveta"), idGavetaDaLinha);
    sp.setValue(QStringLiteral("@idEvento"), idEvento);
    try {
        sp.execProc();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Tentativa de Desocupar Gaveta falhou!\r") + QString::fromUtf8(e.what()), true);
        return;
    }
    // The procedure can also refuse without an exception, by returning -1; both ways must be
    // tested before success is announced.
    if (sp.retorno() == -1) {
        MSG_OK(QStringLiteral("Tentativa de Desocupar Gaveta falhou!"), true);
        return;
    }
    MSG_OK(QStringLiteral("Gaveta Liberada com Sucesso!"));
}

void TfrmCadEvento::AlterarGavetaOssuarioClick() {
    if (!ListaComLinhas()) return;
    // Only events whose type occupies a drawer have one to exchange.
    if (!QRY.asFlag(QStringLiteral("flOcupaGaveta"))) {
        MSG_OK(QStringLiteral("Sometne Eventos De ocupar Gaveta podem ter Alteração"));
        return;
    }
    TfrmEditaJazigoEvento janela(this);
    // The window starts from the event's present drawer, grave and contract; the choice comes back
    // in idNovaGaveta, which is read only after mrOk.
    janela.idGaveta = QRY.asInteger(QStringLiteral("idGaveta"));
    janela.idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    janela.idJazigo = QRY.asInteger(QStringLiteral("idJazigo"));
    janela.idTipoEvento = QRY.asInteger(QStringLiteral("idTipoEvento"));
    janela.cdContrato = QRY.asInteger(QStringLiteral("cdContrato"));
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUqrvEvento_Gaveta"));
    sp.setValue(QStringLiteral("@idEvento"), QRY.asInteger(QStringLiteral("idEvento")));
    sp.setValue(QStringLiteral("@idGaveta"), janela.idNovaGaveta);
    try {
        sp.execProc();
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Erro ao Atualizar a gaveta!\r") + QString::fromUtf8(e.what()), true);
        return;
    }
    if (sp.retorno() == -1) {
        MSG_OK(QStringLiteral("Erro ao Atualizar a gaveta!"), true);
        return;
    }
    MSG_OK(QStringLiteral("Gaveta atualizada com Sucesso!"));
    // QRY still holds the former drawer, so the search is run again after a successful change.
    btnLocalizaClick();
}
