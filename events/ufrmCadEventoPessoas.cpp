// The event register's pickers: the contract with its summary, the drawer, the buried deceased or member,
// the service order, the notary office and the funeral home, and the combos of the deceased's data.
#include "events/ufrmCadEvento.h"

#include "ui_ufrmCadEvento.h"
#include "ui_ufrmCadEventoFalecido.h"
#include "ui_ufrmCadEventoObito.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/localizadores/ufrmLocalizaContratoQuorv.h"
#include "app/uDM.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "events/ChavesDoEvento.h"
#include "events/DetalhesDoEvento.h"
#include "events/JazigoDoEvento.h"
#include "events/ufrmGavetasContrato.h"
#include "events/ufrmLocalizaFalecidoMembro.h"
#include "events/ufrmLocalizaOS.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "records/qrvFalecido.h"
#include "records/qrvMembroCorpo.h"
#include "records/tbgPessoa.h"
#include "registers/Seletores.h"

#include <QToolButton>

using namespace qrv::eventos;

// Connects the picker buttons and fills the window from what they choose. The contract comes
// first: it sets idContrato, idJazigo and idPlanoManutencao, and ExigeJazigo stops the drawer and
// person pickers until contract and tomb are known. A pick leaves a key in a member and a text in
// a box; the save reads the key, so both must change together. A person is either copied from the
// contract's persons as a new one, or located among those already recorded and loaded by
// MontaInforFalecido, which then locks the drawer and the death data.
void TfrmCadEvento::LigaSeletores() {
    const auto liga = [this](QToolButton* b, void (TfrmCadEvento::*f)()) {
        connect(b, &QToolButton::clicked, this, qrv::guarded([this, f] { (this->*f)(); }));
    };
    liga(ui->btnContrato, &TfrmCadEvento::btnContratoClick);
    liga(ui->btnOS, &TfrmCadEvento::btnOSClick);
    liga(uiFalecido->btnGaveta, &TfrmCadEvento::btnGavetaClick);
    liga(uiFalecido->btnNomeFalecido, &TfrmCadEvento::btnNomeFalecidoClick);
    liga(uiFalecido->btnNomePessoa, &TfrmCadEvento::btnNomePessoaClick);
    liga(uiObito->btnCartorio, &TfrmCadEvento::btnCartorioClick);
    liga(uiObito->btnFuneraria, &TfrmCadEvento::btnFunerariaClick);
}

void TfrmCadEvento::MontaReligiaoParentesco() {
    MontaCbbDaConsulta(uiFalecido->cbbReligiao, QStringLiteral("SELECT idReligiao, nmReligiao FROM tbgReligiao ORDER BY nmReligiao"),
                       QStringLiteral("idReligiao"), QStringLiteral("nmReligiao"), QString(), 0);
    MontaCbbDaConsulta(uiFalecido->cbbParentesco,
                       QStringLiteral("SELECT idParentesco, dsParentesco FROM tbgParentesco ORDER BY dsParentesco"),
                       QStringLiteral("idParentesco"), QStringLiteral("dsParentesco"), QString(), 0);
    // Both combos start on their first item, or on none when the table is empty, so an untouched
    // combo still gives a key to the save.
    for (QComboBox* c : {uiFalecido->cbbReligiao, uiFalecido->cbbParentesco}) c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

void TfrmCadEvento::MontaDocumentos() {
    // Unlike the religion and kinship combos, this one has an entry for having no document.
    MontaCbbDaConsulta(ui->cbbDocumentos,
                       QStringLiteral("SELECT idTipoDocumentoEvento, nmTipoDocumento FROM qrvTipoDocumentoEvento ORDER BY nmTipoDocumento"),
                       QStringLiteral("idTipoDocumentoEvento"), QStringLiteral("nmTipoDocumento"), QStringLiteral("--SEM DOCUMENTO"), 0);
}

// ---- Contract -----------------------------------------------------------------------------------------

void TfrmCadEvento::btnContratoClick() {
    TfrmLocalizaContratoQuorv picker;
    // The chosen row is read from the picker's own query after the dialog has closed, so the query
    // must still be open and hold a row. Otherwise the window keeps its contract.
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk || !picker.qry.isOpen() || picker.qry.isEmpty()) return;
    // The drawer belonged to the previous contract's tomb. It is dropped before anything else,
    // even when the same contract is picked again, so a drawer of another tomb cannot be saved
    // with this contract.
    idGaveta = 0;
    uiFalecido->edtGaveta->clear();
    if (picker.qry.isNull(QStringLiteral("idJazigo"))) {
        MSG_OK(QStringLiteral("Contrato Sem definição de Jazigo/gaveta"), true);
        // With the keys at 0 ExigeJazigo refuses the other pickers and VerificaGravacao refuses
        // the save, so a contract without tomb cannot get an event.
        idContrato = idJazigo = idPlanoManutencao = 0;
        for (QLineEdit* e : {ui->edtContrato, ui->edtStatusContrato, ui->edtTipoContrato, ui->edtLocal, ui->edtTitular, ui->edtJazigo})
            e->clear();
        return;
    }
    idContrato = picker.qry.asInteger(QStringLiteral("idContrato"));
    ui->edtContrato->setText(picker.qry.asString(QStringLiteral("cdContrato")).trimmed());
    idPlanoManutencao = picker.qry.asInteger(QStringLiteral("idPlanoManutencao"));
    idJazigo = picker.qry.asInteger(QStringLiteral("idJazigo"));
    // Comes last because the summary is looked up by both idContrato and idJazigo.
    MontaInforContrato();
}

void TfrmCadEvento::MontaInforContrato() {
    qrv::db::Query q(DM->ADOConnection1);
    // Status, holder, type and place are outer joins, so a contract lacking one still gives its
    // row with that text blank. The tomb is joined by the window's idJazigo, not through the
    // contract, and with its type it is required: without them there is no row.
    q.setSql(QStringLiteral(
        "SELECT T.nmTipoContrato, S.nmStatus, F.nmLocal, P.nmPessoa, C.idContratoPlano, J.cdJazigo, J.cdSetor, J.cdQuadra, "
        "TJ.flVertical, TJ.nmTipoJazigo FROM qrvContrato C LEFT OUTER JOIN qrvStatus S ON S.idStatus = C.idStatus "
        "LEFT OUTER JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
        "LEFT OUTER JOIN qrvTipoContrato T ON T.idTipoContrato = C.idTipoContrato "
        "LEFT OUTER JOIN qrvLocal F ON F.idLocal = C.idLocal JOIN vwJazigo J ON J.idJazigo = :j "
        "JOIN qrvTipoJazigo TJ ON TJ.idTipoJazigo = J.idTipoJazigo WHERE C.idContrato = :c"));
    q.bind(QStringLiteral("j"), idJazigo).bind(QStringLiteral("c"), idContrato).open();
    // No row leaves the boxes, the labels and idContratoPlano as they were.
    if (q.isEmpty()) return;
    const auto s = [&](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    ui->edtTipoContrato->setText(s("nmTipoContrato"));
    ui->edtStatusContrato->setText(s("nmStatus"));
    ui->edtLocal->setText(s("nmLocal"));
    ui->edtTitular->setText(s("nmPessoa"));
    // Needed later by EscolhePessoaDoContrato, which finds the code of the linked plan contract
    // through it.
    idContratoPlano = q.asInteger(QStringLiteral("idContratoPlano"));
    // The drawer's label, the tomb's label and the tomb's line are worked out together from the
    // kind of tomb, so the three have to be set together.
    const auto jazigo =
        ApresentaJazigo(q.asFlag(QStringLiteral("flVertical")), s("nmTipoJazigo"), s("cdJazigo"), s("cdSetor"), s("cdQuadra"));
    uiFalecido->lblGaveta->setText(jazigo.rotuloDaGaveta);
    ui->lblJazigo->setText(jazigo.rotuloDoJazigo);
    ui->edtJazigo->setText(jazigo.linha);
}

// Tests the contract before the tomb, so the message names the first thing missing. A key of 0 or
// below counts as not chosen.
bool TfrmCadEvento::ExigeJazigo() {
    if (idContrato <= 0) {
        MSG_OK(QStringLiteral("Deve se escolher um Contrato Primeiro!"), true);
        return false;
    }
    if (idJazigo <= 0) {
        MSG_OK(QStringLiteral("O Contrato Informe ainda não Possui Jazigo Definido!"), true);
        return false;
    }
    return true;
}

// ---- Drawer and persons -------------------------------------------------------------------------------

void TfrmCadEvento::btnGavetaClick() {
    if (!ExigeJazigo()) return;
    TfrmGavetasContrato picker(this);
    picker.idJazig = idJazigo;
    picker.idContrato = idContrato;
    picker.idTipoEvento = TipoEventoSelecionado().idTipoEvento;
    picker.cdContrato = ui->edtContrato->text();
    // Cancelling keeps the drawer chosen before, both its key and its text.
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk) return;
    idGaveta = picker.GavetaEscolhida();
    // The box shows the drawer's code for the user; the save uses only idGaveta, which is a
    // different value.
    uiFalecido->edtGaveta->setText(QStringLiteral("Cód.: ") + picker.CodigoEscolhido());
}

bool TfrmCadEvento::PessoaDoPlano(bool falecido) const {
    const TTipoEvento& tipo = TipoEventoSelecionado();
    // Both conditions are needed. Under kPlanoServicoTotal, a type that registers only members
    // gives true for the member and false for the deceased; under another plan both are false and
    // the person is located among those recorded.
    return idPlanoManutencao == kPlanoServicoTotal && (falecido ? tipo.flCadastraFalecido : tipo.flCadastraMembro);
}

bool TfrmCadEvento::EscolhePessoaDoContrato(TfrmEscolherPessoasContrato& pessoas) {
    pessoas.ContratoObrim = Volte(QStringLiteral("SELECT cdContrato FROM cntContrato WHERE idContrato = :id"),
                                  QStringLiteral("cdContrato"), {{QStringLiteral("id"), idContratoPlano}})
                                .toString()
                                .trimmed();
    pessoas.ContratoQuorvanel = ui->edtContrato->text();
    // An accepted dialog without a person key counts as no choice, so callers can read the row
    // without testing it again.
    if (qrv::ui::dialogos().executaModal(pessoas) != qrv::ui::mrOk || pessoas.idPessoa < 1) return false;
    // A new person has no drawer yet. This undoes the lock that MontaInforFalecido may have set
    // for a person located earlier, so a drawer can be chosen.
    uiFalecido->edtGaveta->setReadOnly(false);
    uiFalecido->btnGaveta->setVisible(true);
    return true;
}

void TfrmCadEvento::btnNomeFalecidoClick() {
    if (!ExigeJazigo()) return;
    if (PessoaDoPlano(true)) {
        TfrmEscolherPessoasContrato pessoas;
        if (!EscolhePessoaDoContrato(pessoas)) return;
        const auto s = [&](const char* c) { return pessoas.qry.asString(QLatin1String(c)).trimmed(); };
        // Person and street come from their own records; house number, complement and reference
        // point are not part of the street, so they are taken from the picker's row below.
        MontaFalecidoPessoa(pessoas.idPessoa, pessoas.qry.asInteger(QStringLiteral("idLogradouro")));
        uiFalecido->edtNumero->setText(s("nnEndereco"));
        uiFalecido->edtComplemento->setText(s("dsComplemento"));
        uiFalecido->edtPontoRef->setText(s("dsPontoRef"));
        const int parentesco = pessoas.qry.asInteger(QStringLiteral("idParentesco"));
        QComboBox* c = uiFalecido->cbbParentesco;
        // A kinship of 5 selects the item with key 5; 0 selects the first item, or none when the
        // combo is empty.
        c->setCurrentIndex(parentesco > 0 ? RetornaIndexComboBox(c, parentesco) : (c->count() > 0 ? 0 : -1));
        // idFalecidoMembro is left alone on this path: for an insert DadosDaTela sends 0 when the
        // type registers the person.
        return;
    }
    TfrmLocalizaFalecidoMembro picker(this);
    picker.idJazigo = idJazigo;
    picker.idContrato = idContrato;
    picker.idContratoAUX = idContratoOrigem;
    picker.flFalecido = true;
    picker.lblTitulo->setText(QStringLiteral("Falecidos do Contrato: ") + ui->edtContrato->text() +
                              QStringLiteral(" | Contrato Auxiliar:") + ui->edtContratoOrigem->text());
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk) return;
    // Relies on the picker answering mrOk only with a row selected, since first() needs a list
    // that is not empty.
    QTreeWidgetItem* linha = picker.lstGavetas->selectedItems().first();
    idFalecidoMembro = qrv::ui::chave(*linha);
    // A type that occupies a drawer places the located deceased in a newly chosen one, so the
    // row's drawer is not taken over. The button is shown after the load because
    // MontaInforFalecido hides it.
    if (TipoEventoSelecionado().flOcupaGaveta) {
        MontaInforFalecido();
        uiFalecido->btnGaveta->setVisible(true);
        return;
    }
    // For the other types the event concerns the drawer on the row: column 6 holds its key and
    // column 5 the code shown. A text that is no number gives 0, which VerificaGravacao refuses as
    // no drawer.
    idGaveta = linha->text(6).trimmed().toInt();
    uiFalecido->edtGaveta->setText(QStringLiteral("Cód. Gaveta: ") + linha->text(5).trimmed());
    MontaInforFalecido();
}

void TfrmCadEvento::btnNomePessoaClick() {
    if (!ExigeJazigo()) return;
    if (PessoaDoPlano(false)) {
        TfrmEscolherPessoasContrato pessoas;
        if (!EscolhePessoaDoContrato(pessoas)) return;
        // Only the name and the two documents come from the contract's person; the body member has
        // to be typed, and the save demands it.
        uiFalecido->edtNomePessoa->setText(pessoas.qry.asString(QStringLiteral("nmPessoa")).trimmed());
        uiFalecido->edtRG->setText(pessoas.qry.asString(QStringLiteral("cdRG")).trimmed());
        uiFalecido->edtCPF->setText(pessoas.qry.asString(QStringLiteral("cdCPF")).trimmed());
        return;
    }
    TfrmLocalizaFalecidoMembro picker(this);
    picker.idJazigo = idJazigo;
    picker.idContrato = idContrato;
    picker.idContratoAUX = idContratoOrigem;
    picker.flFalecido = false;
    picker.lblTitulo->setText(QStringLiteral("Membros do Contrato: ") + ui->edtContrato->text() +
                              QStringLiteral(" | Contrato Auxiliar:") + ui->edtContratoOrigem->text());
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk) return;
    QTreeWidgetItem* linha = picker.lstGavetas->selectedItems().first();
    idFalecidoMembro = qrv::ui::chave(*linha);
    // The member's drawer is taken from the row whatever the type, while the deceased's picker
    // does so only for types that do not occupy one.
    idGaveta = linha->text(6).trimmed().toInt();
    uiFalecido->edtGaveta->setText(QStringLiteral("Cód. Gaveta: ") + linha->text(5).trimmed());
    MontaInforFalecido();
}

void TfrmCadEvento::MontaInforFalecido() {
    // The tab in front decides in which record idFalecidoMembro is looked up, so it must be the
    // right one before this is called; the same number means different persons on the two tabs.
    if (!AbaFalecidoAtiva()) {
        if (const auto m = qrv::registros::membros::LeMembroCorpo(DM->ADOConnection1, idFalecidoMembro)) MostraMembroCorpo(*m);
        // A member's record has no notary office. Clearing key and text keeps the office of a
        // deceased shown before from being saved with it.
        idCartorio = 0;
        uiObito->edtCartorio->clear();
    } else if (const auto f = qrv::registros::falecidos::LeFalecido(DM->ADOConnection1, idFalecidoMembro)) {
        qrv::db::Query cartorio(DM->ADOConnection1);
        cartorio.setSql(QStringLiteral("SELECT nmCartorio FROM qrvCartorio WHERE idCartorio = :c"));
        cartorio.bind(QStringLiteral("c"), f->idCartorio).open();
        // An office that is not found shows as blank, and the deceased is still loaded.
        MostraFalecido(*f, cartorio.isEmpty() ? QString() : cartorio.asString(QStringLiteral("nmCartorio")).trimmed());
    }
    // The shown data belong to a person already recorded, so the whole death page and the drawer
    // are locked. This happens even when no record was found; a caller that wants the drawer open
    // must show the button again afterwards.
    uiObito->edtFalecimento->parentWidget()->setEnabled(false);
    uiFalecido->edtGaveta->setReadOnly(true);
    uiFalecido->btnGaveta->setVisible(false);
}

void TfrmCadEvento::MostraFalecido(const qrv::registros::falecidos::DadosDoFalecido& d, const QString& nmCartorio) {
    auto& f = *uiFalecido;
    auto& o = *uiObito;
    f.edtNomeFalecido->setText(d.nmFalecido);
    o.edtFalecimento->setText(d.dtFalecimento);
    f.edtPai->setText(d.nmPai);
    f.edtMae->setText(d.nmMae);
    o.edtCartorio->setText(nmCartorio);
    // Going through a number makes a missing count show as 0 instead of an empty box.
    f.edtQtdFilhos->setText(QString::number(d.qtFilhos.toInt()));
    f.cbbReligiao->setCurrentIndex(RetornaIndexComboBox(f.cbbReligiao, d.idReligiao));
    // Kept beside the office's name because the save reads this key and not the text of the box.
    idCartorio = d.idCartorio;
    o.cbbRegistro->setCurrentIndex(RetornaIndexComboBox(o.cbbRegistro, d.idTipoSepultamento));
    o.chkTanato->setChecked(d.flTanato);
    f.edtCidade->setText(d.nmCidade);
    f.edtBairro->setText(d.nmBairro);
    f.edtLogradouro->setText(d.nmLogradouro);
    f.edtNumero->setText(d.nnEndereco);
    f.edtCEP->setText(d.cdCEP);
    f.edtComplemento->setText(d.dsComplementoEndereco);
    f.edtPontoRef->setText(d.dsPontoRefReside);
    o.edtDeclaracaoObito->setText(d.cdDeclaracaoObito);
    o.edtCertidaoObito->setText(d.cdCertidaoObito);
    o.edtLivroObito->setText(d.cdLivroObito);
    o.edtFolha->setText(d.nnFolhaLivroObito);
    o.edtMatricula->setText(d.cdCertidaoObitoMatricula);
    o.edtOutrosDocumentos->setText(d.dsOutrosDocumentos);
    o.memObservacoesObito->setPlainText(d.dsObservacoes);
    o.edtCausaMorte->setText(d.dsCausaMorte);
    // Index 0 must stay the item "Masculino": the save decides the sex by that text, so reordering
    // the combo would swap it on the next save.
    f.cbbSexo->setCurrentIndex(d.flMasculino ? 0 : 1);
    // A deceased without kinship stands on the first item, as in a new event.
    f.cbbParentesco->setCurrentIndex(d.idParentesco > 0 ? RetornaIndexComboBox(f.cbbParentesco, d.idParentesco) : 0);
    f.edtNascimento->setText(d.dtNascimento);
}

void TfrmCadEvento::MostraMembroCorpo(const qrv::registros::membros::DadosDoMembroCorpo& m) {
    auto& f = *uiFalecido;
    f.edtNomePessoa->setText(m.nmPessoa);
    f.edtMaeMembro->setText(m.nmMae);
    f.edtRG->setText(m.cdRG);
    f.edtCPF->setText(m.cdCPF);
    f.edtMembro->setText(m.nmMembros);
}

void TfrmCadEvento::MontaFalecidoPessoa(int idPessoa, int idLogradouro) {
    auto& f = *uiFalecido;
    // A person that is not found leaves name, sex, birth date and religion untouched; the address
    // below is filled all the same.
    if (const auto pessoa = qrv::registros::pessoas::LePessoa(DM->ADOConnection1, idPessoa)) {
        f.edtNomeFalecido->setText(pessoa->nmPessoa.trimmed());
        f.cbbSexo->setCurrentIndex(pessoa->flMasculino ? 0 : 1);
        f.edtNascimento->setText(pessoa->dtNascimento.trimmed());
        // Without a religion on record the combo keeps its present choice.
        if (pessoa->idReligiao > 0) f.cbbReligiao->setCurrentIndex(RetornaIndexComboBox(f.cbbReligiao, pessoa->idReligiao));
    }
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT nmCidade, nmBairro, nmLogradouro, cdCEP FROM vwEndereco WHERE idLogradouro = :id"));
    q.bind(QStringLiteral("id"), idLogradouro).open();
    // An unknown street empties the four boxes, so the address of a person chosen before cannot
    // stay next to the new name.
    const auto s = [&](const char* c) { return q.isEmpty() ? QString() : q.asString(QLatin1String(c)).trimmed(); };
    f.edtCidade->setText(s("nmCidade"));
    f.edtBairro->setText(s("nmBairro"));
    f.edtLogradouro->setText(s("nmLogradouro"));
    f.edtCEP->setText(s("cdCEP"));
}

void TfrmCadEvento::MontaFalecidoOS(bool flMembro) {
    qrv::db::Query q(DM->ADOConnection1);
    if (flMembro) {
        // The document data are an outer join: a person without them still gives a row, with CPF
        // and RG blank.
        q.setSql(QStringLiteral("SELECT P.nmPessoa, OS.nmMembroCorpo, PF.cdCPF, PF.cdRG FROM funOS OS "
                                "JOIN tbgPessoa P ON P.idPessoa = OS.idPessoaFalecida "
                                "LEFT OUTER JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa WHERE OS.idOS = :os"));
    } else {
        // Every join here is required, so an order lacking its wake address, its cause of death or
        // the person's individual data gives no row and ends in the message below. MAX keeps a
        // person who is a dependent more than once to a single row: kinships 3 and 7 give 7, and
        // none gives 0. City and state are joined into one text, as in "Campinas, SP".
        q.setSql(QStringLiteral(
            "SELECT P.nmPessoa, PF.dtNascimento, PF.flMasculino, "
            "COALESCE((SELECT MAX(D.idParentesco) FROM cntDependente D WHERE D.idPessoa = P.idPessoa), 0) AS idParentesco, "
            "PF.idReligiao, TRIM(E.nmCidade) || ', ' || TRIM(E.sgEstado) AS nmCidade, E.nmBairro, E.nmLogradouro, E.cdCEP, "
            "OS.nnEnderecoVelorio, OS.dsComplementoVelorio, CM.dsCausaMorte "
            "FROM funOS OS JOIN tbgPessoa P ON P.idPessoa = OS.idPessoaFalecida "
            "JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
            "JOIN vwEndereco E ON E.idLogradouro = OS.idLogradouroVelorio "
            "JOIN funCausaMorte CM ON CM.idCausaMorte = OS.idCausaMorte WHERE OS.idOS = :os"));
    }
    q.bind(QStringLiteral("os"), idOS).open();
    // Decided before the first box is written, so a failed lookup cannot leave half of another
    // person's data.
    if (q.isEmpty()) {
        MSG_OK(QStringLiteral("Não foram encontrados os dados da OS ") + ui->edtOS->text().trimmed() +
                   QStringLiteral("! Preencha os dados do falecido."),
               true);
        return;
    }
    const auto s = [&](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    auto& f = *uiFalecido;
    if (flMembro) {
        f.edtNomePessoa->setText(s("nmPessoa"));
        f.edtCPF->setText(s("cdCPF"));
        f.edtRG->setText(s("cdRG"));
        f.edtMembro->setText(s("nmMembroCorpo"));
        return;
    }
    const QDateTime nascimento = q.asDateTime(QStringLiteral("dtNascimento"));
    f.cbbSexo->setCurrentIndex(q.asFlag(QStringLiteral("flMasculino")) ? 0 : 1);
    f.edtNomeFalecido->setText(s("nmPessoa"));
    // An order without birth date clears the box instead of showing an invalid date.
    f.edtNascimento->setText(nascimento.isValid() ? nascimento.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
    const int parentesco = q.asInteger(QStringLiteral("idParentesco"));
    // Without a kinship nothing is selected here, unlike the contract's persons, where the combo
    // falls back to its first item.
    f.cbbParentesco->setCurrentIndex(parentesco > 0 ? RetornaIndexComboBox(f.cbbParentesco, parentesco) : -1);
    f.cbbReligiao->setCurrentIndex(RetornaIndexComboBox(f.cbbReligiao, q.asInteger(QStringLiteral("idReligiao"))));
    f.edtCidade->setText(s("nmCidade"));
    f.edtBairro->setText(s("nmBairro"));
    f.edtLogradouro->setText(s("nmLogradouro"));
    f.edtNumero->setText(s("nnEnderecoVelorio"));
    f.edtCEP->setText(s("cdCEP"));
    f.edtComplemento->setText(s("dsComplementoVelorio"));
}

// ---- Service order, notary office, funeral home ------------------------------------------------------

void TfrmCadEvento::btnOSClick() {
    TfrmLocalizaOS picker(this);
    // Tells the picker whether the type selected now registers a deceased, so the type should be
    // chosen before the order.
    picker.flCadastraFalecido = TipoEventoSelecionado().flCadastraFalecido;
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk || !picker.qry.isOpen() || picker.qry.isEmpty()) return;
    // Only the order's key and number are taken here. The person's data come from MontaFalecidoOS,
    // which looks the order up by this key.
    idOS = picker.qry.asInteger(QStringLiteral("idOS"));
    ui->edtOS->setText(picker.qry.asString(QStringLiteral("OS")).trimmed());
}

// Key and box are handed over together because the save reads idCartorio and never the text shown.
void TfrmCadEvento::btnCartorioClick() { EscolheCartorio(*this, idCartorio, uiObito->edtCartorio); }

// The funeral home works the same way, with idFunerariaPrestadora as the value the save reads.
void TfrmCadEvento::btnFunerariaClick() { EscolheFuneraria(*this, idFunerariaPrestadora, uiObito->edtFuneraria); }
