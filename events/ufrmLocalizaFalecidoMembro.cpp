/*
 * Lists the deceased or the body members with burials under a contract, and under a second one if
 * given, so that one can be chosen. flFalecido and the contract keys must be set before showing,
 * since FormShow queries and labels the columns from them. Both kinds of person are brought to the
 * same column aliases, which lets one loop build the rows. OK only requires a selection; the
 * result stays in the selected row.
 */
#include "events/ufrmLocalizaFalecidoMembro.h"

#include "ui_ufrmLocalizaFalecidoMembro.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/ListasDoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

QRV_REGISTRA_JANELA(TfrmLocalizaFalecidoMembro)

TfrmLocalizaFalecidoMembro::TfrmLocalizaFalecidoMembro(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmLocalizaFalecidoMembro>()) {
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    lstGavetas = ui->lstGavetas;
    btnOk = ui->btnOk;
    btnCancelar = ui->btnCancelar;
    // Widths of the five visible columns; 5 and 6 are hidden below.
    const int larguras[] = {160, 110, 150, 110, 110};
    for (int i = 0; i < 5; ++i) lstGavetas->setColumnWidth(i, larguras[i]);
    // The drawer's code and key ride along in the row for the caller; the clerk never sees them.
    lstGavetas->setColumnHidden(5, true);
    lstGavetas->setColumnHidden(6, true);
    qrv::eventos::PreparaListaDoEvento(lstGavetas);
    connect(btnOk, &QPushButton::clicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(lstGavetas, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(qrv::ui::mrCancel); });
}

TfrmLocalizaFalecidoMembro::~TfrmLocalizaFalecidoMembro() = default;

void TfrmLocalizaFalecidoMembro::FormShow() {
    TfrmSimples::FormShow();
    MontaGavetas();
    QTreeWidgetItem* cabecalho = lstGavetas->headerItem();
    // The headings must follow the columns chosen in MontaGavetas: infor1 goes to column 1, infor3
    // to 3 and infor4 to 4. Column 2 is the mother's name in both cases, so its heading is left
    // alone.
    if (flFalecido) {
        cabecalho->setText(1, QStringLiteral("Pai"));
        cabecalho->setText(3, QStringLiteral("Nascimetno"));
        cabecalho->setText(4, QStringLiteral("Falecimento"));
    } else {
        cabecalho->setText(1, QStringLiteral("Membro"));
        cabecalho->setText(3, QStringLiteral("CPF"));
        cabecalho->setText(4, QStringLiteral("RG"));
    }
    lstGavetas->setFocus();
}

void TfrmLocalizaFalecidoMembro::MontaGavetas() {
    qrv::db::Query q(DM->ADOConnection1);
    // The aliases give both tables one shape: infor1 is the father or nmMembros, infor3 and infor4
    // are the birth and death dates or the CPF and RG. A change to one branch needs its match in
    // the other, in the headings and in the row loop.
    const QString colunas =
        flFalecido ? QStringLiteral("E.idFalecido AS idFalecidoMembro, F.nmFalecido AS nmPessoa, F.nmPai AS infor1, "
                                    "F.nmMae AS infor2, F.dtNascimento AS infor3, F.dtFalecimento AS infor4 ")
                   : QStringLiteral("E.idMembroCorpo AS idFalecidoMembro, F.nmPessoa AS nmPessoa, F.nmMembros AS infor1, "
                                    "F.nmMae AS infor2, F.cdCPF AS infor3, F.cdRG AS infor4 ");
    // Being an inner join, this also filters: events that carry no person of the wanted kind drop
    // out.
    const QString pessoa = flFalecido ? QStringLiteral("JOIN qrvFalecido F ON F.idFalecido = E.idFalecido ")
                                      : QStringLiteral("JOIN qrvMembroCorpo F ON F.idMembroCorpo = E.idMembroCorpo ");
    // The :aux <> 0 test switches the second contract off when none is given. With idContrato 15
    // and idContratoAUX 0 only contract 15 is searched; with 22 both are. The rows are events, so
    // a person with two matching events appears twice.
    q.setSql(QStringLiteral("SELECT E.idGaveta, G.cdGaveta, ") + colunas +
             QStringLiteral("FROM qrvEvento E JOIN qrvTipoEvento T ON T.idTipoEvento = E.idTipoEvento "
                            "JOIN qrvGaveta G ON G.idGaveta = E.idGaveta ") +
             pessoa +
             QStringLiteral("WHERE T.flOcupaGaveta = 1 AND (E.idContrato = :c OR (:aux <> 0 AND E.idContrato = :aux)) "
                            "ORDER BY G.cdGaveta"));
    q.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("aux"), idContratoAUX).open();
    lstGavetas->clear();
    // A missing or invalid date becomes an empty cell.
    const auto data = [&](const char* campo) {
        const QDateTime d = q.asDateTime(QLatin1String(campo));
        return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    for (; !q.eof(); q.next()) {
        // The append order fixes the column numbers: name and two details in 0 to 2, then infor3
        // and infor4 in 3 and 4, drawer code in 5 and drawer key in 6.
        QStringList colunasDaLinha{q.asString(QStringLiteral("nmPessoa")).trimmed(), q.asString(QStringLiteral("infor1")),
                                   q.asString(QStringLiteral("infor2"))};
        if (flFalecido)
            colunasDaLinha << data("infor3") << data("infor4");
        else
            colunasDaLinha << q.asString(QStringLiteral("infor3")) << q.asString(QStringLiteral("infor4"));
        colunasDaLinha << q.asString(QStringLiteral("cdGaveta")) << q.asString(QStringLiteral("idGaveta"));
        auto* item = new QTreeWidgetItem(colunasDaLinha);
        // The row's key is the person, not the drawer; the drawer's key is the text of column 6.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idFalecidoMembro")));
        lstGavetas->addTopLevelItem(item);
    }
}

void TfrmLocalizaFalecidoMembro::btnOkClick() {
    if (lstGavetas->selectedItems().isEmpty()) {
        MSG_OK(QStringLiteral("Escolha uma Gaveta!"), true);
        lstGavetas->setFocus();
        return;
    }
    done(qrv::ui::mrOk);
}
