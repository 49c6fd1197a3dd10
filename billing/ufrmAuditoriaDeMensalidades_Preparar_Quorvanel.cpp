/*
 * Collects the filters for auditing one user's written-off invoices, checks them and hands them to
 * the audit window. The combos are filled from the top down: each branch list reads the key of its
 * administrative-branch combo, and the user list reads the keys of both user-side combos, so a
 * parent has to be filled before whatever depends on it. The two pairs of branch combos are
 * independent: one is passed on as a filter of the audit, the other only shortens the list of
 * users to pick from.
 */
#include "billing/ufrmAuditoriaDeMensalidades_Preparar_Quorvanel.h"

#include "ui_ufrmAuditoriaDeMensalidades_Preparar_Quorvanel.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmAuditoriaDeMensalidadesQuorvanel.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Tag.h"

QRV_REGISTRA_JANELA(TfrmAuditoriaDeMensalidades_Preparar_Quorvanel)

namespace {

constexpr int kOpAuditarMensalidades = 22100;

// The branches, all or those of one administrative branch, after "-- TODAS AS FILIAIS --".
void MontaFiliaisDaAuditoria(QComboBox* cbb, int idFilialAdministrativa) {
    QString sql = QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial");
    QVariantMap p;
    // Key 0 means all branches, so neither the clause nor its parameter is added. The two go in
    // together to keep the statement and its bound values in step.
    if (idFilialAdministrativa > 0) {
        sql += QStringLiteral(" WHERE idFilialAdministrativa = :adm");
        p.insert(QStringLiteral("adm"), idFilialAdministrativa);
    }
    MontaCbbDaConsulta(cbb, sql + QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QStringLiteral("-- TODAS AS FILIAIS --"), 0, p);
    cbb->setCurrentIndex(0);
}

}  // namespace

TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::TfrmAuditoriaDeMensalidades_Preparar_Quorvanel(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAuditoriaDeMensalidades_Preparar_Quorvanel>()) {
    ui->setupUi(this);
    edtDataIni = ui->edtDataIni;
    edtDataFim = ui->edtDataFim;
    cbbFilialAdministrativa = ui->cbbFilialAdministrativa;
    cbbFilial = ui->cbbFilial;
    cbbFilialAdmUsuario = ui->cbbFilialAdmUsuario;
    cbbFilialUsuario = ui->cbbFilialUsuario;
    cbbUsuario = ui->cbbUsuario;
    chkSomenteAtivos = ui->chkSomenteAtivos;
    rbTodas = ui->rbTodas;
    rbManutencao = ui->rbManutencao;
    rbVendas = ui->rbVendas;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, kOpAuditarMensalidades);
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so refilling
    // a combo in code does not start these handlers. Code that refills a parent must therefore
    // call the dependent fills itself.
    connect(cbbFilialAdministrativa, &QComboBox::activated, this, qrv::guarded([this] { MontaFiliais(); }));
    // The branch list is rebuilt first and falls back to its "all" item. Only then are the users
    // read, or they would be filtered by a branch of the administrative branch chosen before.
    connect(cbbFilialAdmUsuario, &QComboBox::activated, this, qrv::guarded([this] {
        MontaFiliaisUsuario();
        MontaUsuarios();
    }));
    connect(cbbFilialUsuario, &QComboBox::activated, this, qrv::guarded([this] { MontaUsuarios(); }));
    connect(chkSomenteAtivos, &QCheckBox::clicked, this, qrv::guarded([this] { MontaUsuarios(); }));
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::~TfrmAuditoriaDeMensalidades_Preparar_Quorvanel() = default;

void TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::FormShow() {
    TfrmSimples::FormShow();
    const QString hoje = DataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    edtDataIni->setText(hoje);
    edtDataFim->setText(hoje);
    // Parents before children: the two branch fills read keys from the administrative combos, and
    // the user fill reads both user-side combos.
    MontaFiliaisAdministrativas();
    MontaFiliais();
    MontaFiliaisUsuario();
    MontaUsuarios();
    edtDataIni->setFocus();
}

void TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::MontaFiliaisAdministrativas() {
    const QString sql = QStringLiteral("SELECT idFilialAdministrativa, nmFilialAdministrativa FROM tbgFilialAdministrativa "
                                       "WHERE flDesativada = 0 ORDER BY ") +
                        qrv::db::nameOrder(QStringLiteral("nmFilialAdministrativa"));
    for (QComboBox* cbb : {cbbFilialAdministrativa, cbbFilialAdmUsuario}) {
        MontaCbbDaConsulta(cbb, sql, QStringLiteral("idFilialAdministrativa"), QStringLiteral("nmFilialAdministrativa"),
                           QStringLiteral("-- TODAS AS FILIAIS ADM. --"), 0);
        // Item 0 is the fixed "all" caption, so trimming starts at 1. The trimmed text is also
        // what btnVisualizaClick passes on as the administrative branch's name.
        for (int i = 1; i < cbb->count(); ++i) cbb->setItemText(i, cbb->itemText(i).trimmed());
        cbb->setCurrentIndex(0);
    }
}

void TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::MontaFiliais() {
    MontaFiliaisDaAuditoria(cbbFilial, CbbChave(cbbFilialAdministrativa));
}

void TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::MontaFiliaisUsuario() {
    MontaFiliaisDaAuditoria(cbbFilialUsuario, CbbChave(cbbFilialAdmUsuario));
}

void TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::MontaUsuarios() {
    cbbUsuario->clear();
    cbbUsuario->addItem(QString::fromUtf8("-- SELECIONE UM USUÁRIO --"));
    cbbUsuario->setItemData(0, 0, qrv::ui::kPapelDaChave);
    // Both joins are inner, so a user without a person or branch row is not listed. "WHERE 1 = 1"
    // lets each optional filter below be appended as a plain AND.
    QString sql = QStringLiteral("SELECT U.idPessoa, U.nmLogin, P.nmPessoa FROM segUsuario U "
                                 "JOIN tbgPessoa P ON P.idPessoa = U.idPessoa JOIN tbgFilial F ON F.idFilial = U.idFilial "
                                 "WHERE 1 = 1");
    QVariantMap p;
    if (CbbChave(cbbFilialAdmUsuario) > 0) {
        sql += QStringLiteral(" AND F.idFilialAdministrativa = :adm");
        p.insert(QStringLiteral("adm"), CbbChave(cbbFilialAdmUsuario));
    }
    if (CbbChave(cbbFilialUsuario) > 0) {
        sql += QStringLiteral(" AND U.idFilial = :fil");
        p.insert(QStringLiteral("fil"), CbbChave(cbbFilialUsuario));
    }
    if (chkSomenteAtivos->isChecked()) sql += QStringLiteral(" AND U.dtInativo IS NULL");
    sql += QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("U.nmLogin")) + QStringLiteral(", ") +
           qrv::db::nameOrder(QStringLiteral("P.nmPessoa"));
    auto q = NovaQuery(sql, p);
    for (; !q->eof(); q->next()) {
        // The login is trimmed and upper-cased, the name only trimmed: "caixa1 " and "Caixa Um "
        // become "CAIXA1 - Caixa Um". The key is then set on the last item, so it has to follow
        // the addItem.
        cbbUsuario->addItem(q->asString(QStringLiteral("nmLogin")).trimmed().toUpper() + QStringLiteral(" - ") +
                            q->asString(QStringLiteral("nmPessoa")).trimmed());
        cbbUsuario->setItemData(cbbUsuario->count() - 1, q->asInteger(QStringLiteral("idPessoa")), qrv::ui::kPapelDaChave);
    }
    cbbUsuario->setCurrentIndex(0);
}

// Checks stop at the first failure, with the focus on the field to correct, and the audit window
// is not created until all of them pass.
void TfrmAuditoriaDeMensalidades_Preparar_Quorvanel::btnVisualizaClick() {
    const auto ini = qrv::leDataHora(edtDataIni->text());
    if (!ini) {
        MSG_OK(QString::fromUtf8("A data inicial digitada é inválida!"), true);
        edtDataIni->setFocus();
        return;
    }
    const auto fim = qrv::leDataHora(edtDataFim->text());
    if (!fim) {
        MSG_OK(QString::fromUtf8("A data final digitada é inválida!"), true);
        edtDataFim->setFocus();
        return;
    }
    if (cbbUsuario->currentIndex() <= 0) {
        MSG_OK(QString::fromUtf8("Você deve selecionar um usuário!"), true);
        cbbUsuario->setFocus();
        return;
    }
    // The window lives on the stack and ends with this call. Its public fields must all be written
    // before executaModal, which shows it.
    TfrmAuditoriaDeMensalidadesQuorvanel auditoria;
    auditoria.dtIni = ini->date();
    auditoria.dtFim = fim->date();
    // An index of 0 or -1 means no filter: the id goes as 0 and a phrase replaces the name, so the
    // dialog's own "all" caption is not passed on. The branch below follows the same rule.
    const bool todasAdm = cbbFilialAdministrativa->currentIndex() <= 0;
    auditoria.idFilialAdministrativa = todasAdm ? 0 : CbbChave(cbbFilialAdministrativa);
    auditoria.nmFilialAdministrativa =
        todasAdm ? QStringLiteral("Sem filtro pela Filial Administrativa da baixa.") : cbbFilialAdministrativa->currentText();
    const bool todas = cbbFilial->currentIndex() <= 0;
    auditoria.idFilial = todas ? 0 : CbbChave(cbbFilial);
    auditoria.nmFilial = todas ? QStringLiteral("Sem filtro pela Filial da baixa.") : cbbFilial->currentText();
    auditoria.idUsuario = CbbChave(cbbUsuario);
    auditoria.nmUsuario = cbbUsuario->currentText();
    auditoria.idTipoPesquisa = rbManutencao->isChecked() ? 1 : rbVendas->isChecked() ? 2 : 0;
    qrv::ui::dialogos().executaModal(auditoria);
}
