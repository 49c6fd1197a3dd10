#include "app/windows/ufrmMontaListBox.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Teclas.h"
#include "ui_ufrmMontaListBox.h"

#include <QKeyEvent>


TfrmMontaListBox::TfrmMontaListBox(QWidget* parent)
    : TfrmSimples(parent), qryDados(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmMontaListBox>()) {
    ui->setupUi(this);
    lblTitulo = ui->lblTitulo;
    Label1 = ui->Label1;
    edtLocaliza = ui->edtLocaliza;
    lsbLista = ui->lsbLista;
    btnCOnfirma = ui->btnCOnfirma;
    btnCancel = ui->btnCancel;

    edtLocaliza->installEventFilter(this);
    lsbLista->installEventFilter(this);
    // What is typed becomes upper case.
    connect(edtLocaliza, &QLineEdit::textEdited, this, qrv::guarded([this](const QString& texto) {
        if (texto != texto.toUpper()) edtLocaliza->setText(texto.toUpper());
    }));
    connect(edtLocaliza, &QLineEdit::textChanged, this, qrv::guarded([this](const QString& texto) { edtLocalizaChange(texto); }));
    connect(lsbLista, &QListWidget::itemDoubleClicked, this, qrv::guarded([this] { btnCOnfirmaClick(); }));
    connect(btnCOnfirma, &QPushButton::clicked, this, qrv::guarded([this] { btnCOnfirmaClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmMontaListBox::~TfrmMontaListBox() = default;

void TfrmMontaListBox::FormShow() {
    TfrmSimples::FormShow();
    edtLocaliza->setFocus();
}

void TfrmMontaListBox::edtLocalizaChange(const QString& texto) {
    if (flFilterQry) {
        // The text is compared as it stands: no character of it is a wildcard.
        for (int i = 0; i < lsbLista->count(); ++i) {
            QListWidgetItem* item = lsbLista->item(i);
            item->setHidden(!texto.isEmpty() && !item->text().contains(texto, Qt::CaseInsensitive));
        }
        if (lsbLista->currentItem() && lsbLista->currentItem()->isHidden()) lsbLista->setCurrentRow(-1);
        return;
    }
    for (int i = 0; i < lsbLista->count(); ++i) {
        if (lsbLista->item(i)->text().compare(texto, Qt::CaseInsensitive) == 0) {
            lsbLista->setCurrentRow(i);
            lsbLista->setFocus();
            return;
        }
    }
}

QListWidgetItem* TfrmMontaListBox::UnicoVisivel() const {
    QListWidgetItem* unico = nullptr;
    for (int i = 0; i < lsbLista->count(); ++i) {
        if (lsbLista->item(i)->isHidden()) continue;
        if (unico) return nullptr;
        unico = lsbLista->item(i);
    }
    return unico;
}

void TfrmMontaListBox::DesceNaLista() {
    // From no chosen row the first row shown; from a chosen one the next row shown below it.
    const QListWidgetItem* atual = lsbLista->currentItem();
    const bool escolhido = atual && !atual->isHidden() && atual->isSelected();
    for (int i = escolhido ? lsbLista->row(atual) + 1 : 0; i < lsbLista->count(); ++i) {
        if (lsbLista->item(i)->isHidden()) continue;
        lsbLista->setCurrentRow(i);
        return;
    }
}

void TfrmMontaListBox::btnCOnfirmaClick() {
    const QListWidgetItem* item = lsbLista->currentItem();
    if (!item || item->isHidden() || !item->isSelected()) {
        MSG_OK(QStringLiteral("Não Foi selecionado Nenhum Item!"), true);
        lsbLista->setFocus();
        return;
    }
    const int chave = qrv::ui::chave(*item);
    for (qryDados.first(); !qryDados.eof(); qryDados.next())
        if (qryDados.asInteger(CampoChave) == chave) break;
    done(qrv::ui::mrOk);
}

bool TfrmMontaListBox::eventFilter(QObject* obj, QEvent* event) {
    if ((obj == edtLocaliza || obj == lsbLista) && qrv::ui::ehEnter(event)) {
        // With no row chosen, Enter takes the only row the filter left.
        const QListWidgetItem* atual = lsbLista->currentItem();
        const bool escolhido = atual && !atual->isHidden() && atual->isSelected();
        if (!escolhido && flFilterQry)
            if (QListWidgetItem* unico = UnicoVisivel()) lsbLista->setCurrentItem(unico);
        btnCOnfirmaClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Down leaves the text for the list; in the list, Down from no chosen row goes to the first
        // row (the list would otherwise start below the row it marks as current without choosing it).
        if (obj == edtLocaliza) {
            lsbLista->setFocus();
            DesceNaLista();
            return true;
        }
        if (obj == lsbLista && lsbLista->selectedItems().isEmpty()) {
            DesceNaLista();
            return true;
        }
    }
    return TfrmSimples::eventFilter(obj, event);
}
