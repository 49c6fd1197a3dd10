/*
 * Searches sales by sale number, contract number or day and lists the matches in the form's grid.
 * The constructor passes the form's widgets to the base class and ties the search button to
 * Montaqry, which rebuilds qry from the combo's current entry and opens it. ChaveEscolhida later
 * reads the key from that same qry, so the row left current when the window closes is the answer.
 */
#include "app/localizadores/ufrmLocalizaVendaQuorvanel.h"

#include "ui_ufrmLocalizaVendaQuorvanel.h"

#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"

#include <QGuiApplication>
#include <QScreen>

QRV_REGISTRA_JANELA(TfrmLocalizaVendaQuorvanel)

TfrmLocalizaVendaQuorvanel::TfrmLocalizaVendaQuorvanel(QWidget* parent)
    : TfrmLocalizaNaConsulta(parent), ui(std::make_unique<Ui::TfrmLocalizaVendaQuorvanel>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Without a primary screen the window keeps its default place. On a free area of 1920x1040 a
    // 600x400 window goes to (959-299, 519-199) = (660, 320).
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    // Has to follow setupUi, which creates these widgets.
    Liga(ui->cmbLocalizaPor, ui->EdtLocaliza, ui->dbg);
    btnLocaliza = ui->btnLocaliza;
    connect(btnLocaliza, &QPushButton::clicked, this, qrv::guarded([this] { Montaqry(); }));
}

TfrmLocalizaVendaQuorvanel::~TfrmLocalizaVendaQuorvanel() = default;

qint64 TfrmLocalizaVendaQuorvanel::ChaveEscolhida() const {
    if (result() != qrv::ui::mrOk || !qry.isOpen() || qry.isEmpty() || qry.eof()) return 0;
    return qry.asLargeInt(QStringLiteral("idVenda"));
}

void TfrmLocalizaVendaQuorvanel::Montaqry() {
    qry.clear();
    qry.add(QStringLiteral("SELECT V.idVenda, V.cdVenda, V.dtVenda, C.cdContrato, F.nmFilial FROM qrvVenda V "
                           "LEFT OUTER JOIN qrvContrato C ON V.idContrato = C.idContrato "
                           "LEFT JOIN tbgFilial F ON F.idFilial = V.idFilial"));
    const auto numero = NumeroDigitado();
    switch (cmbLocalizaPor->currentIndex()) {
    // A text that gives no number is bound as -1, so the search still runs instead of being
    // refused.
    case 1: qry.add(QStringLiteral("WHERE C.cdContrato = :numero")).bind(QStringLiteral("numero"), numero.value_or(-1)); break;
    case 2: {
        // The whole day: from its start up to the next day's start.
        const auto dia = qrv::leDataHora(EdtLocaliza->text());
        // Leaves before qry.open(), so the SELECT never runs without its WHERE.
        if (!dia) {
            MSG_OK(QStringLiteral("A data informada é inválida!"), true);
            EdtLocaliza->setFocus();
            return;
        }
        // A typed time is dropped: 15/03/2024 10:30 searches from 15/03 00:00 up to, but not
        // including, 16/03 00:00.
        const QDateTime inicio(dia->date(), QTime(0, 0));
        qry.add(QStringLiteral("WHERE V.dtVenda >= :inicio AND V.dtVenda < :fim"))
            .bind(QStringLiteral("inicio"), inicio)
            .bind(QStringLiteral("fim"), inicio.addDays(1));
        break;
    }
    // Also taken when the combo has no current entry (index -1).
    default: qry.add(QStringLiteral("WHERE V.cdVenda = :numero")).bind(QStringLiteral("numero"), numero.value_or(-1));
    }
    qry.add(QStringLiteral("ORDER BY V.cdVenda"));
    qry.open();
    // Titled as the other sale locators and the search options name them.
    MostraResultado({{"cdVenda", QStringLiteral("Venda"), 60},
                     {"dtVenda", QStringLiteral("Data da Venda"), 120, qrv::ui::TDateTimeColumn},
                     {"cdContrato", QStringLiteral("Contrato"), 60},
                     {"nmFilial", QStringLiteral("Filial"), 250}},
                    QStringLiteral("Nenhuma Venda foi localizada!"));
}
