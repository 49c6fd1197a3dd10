/*
 * Carries the whole flow of the similar-name dialogs, leaving names, level and texts to the
 * derived classes. ExecutaSemelhantes fills the list first and opens the window only if it has
 * rows. The buttons then set Resultado and the modal result, which ExecutaSemelhantes turns into
 * one number.
 */
#include "registers/ufrmNomesSemelhantes.h"

#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "ui_ufrmNomesSemelhantes.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <QTreeWidget>

TfrmNomesSemelhantes::TfrmNomesSemelhantes(qrv::registers::TNivel nivel, const TTextos& textos, QWidget* parent)
    : TfrmSimples(parent), m_nivel(nivel), m_selecione(textos.selecione), ui(std::make_unique<Ui::TfrmNomesSemelhantes>()) {
    // The form is built on an inner widget that a layout without margins stretches over the
    // window, which then takes the designed size of that widget.
    auto* area = new QWidget(this);
    ui->setupUi(area);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    resize(area->size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(textos.legenda);

    lsv = ui->lsvSemelhantes;
    lsv->setObjectName(textos.nomeDaLista);
    lsv->setHeaderLabels(textos.colunas);
    for (int i = 0; i < textos.larguras.size(); ++i) lsv->setColumnWidth(i, textos.larguras.at(i));
    ui->lblTitulo->setText(textos.titulo);
    btnOK = ui->btnOK;
    btnCancelar = ui->btnCancelar;
    btnOK->setText(textos.ok);
    ui->lblNotaOK->setText(textos.notaOk);
    btnCancelar->setText(textos.cancelar);
    ui->lblNotaCancelar->setText(textos.notaCancelar);
    connect(btnOK, &QPushButton::clicked, this, qrv::guarded([this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { btnCancelarClick(); }));
}

TfrmNomesSemelhantes::~TfrmNomesSemelhantes() = default;

// Runs once the derived class's names are set. It cannot move into the constructor, where the pure
// virtual NomeProcurado() and NomesDosPais() have no override to reach yet.
void TfrmNomesSemelhantes::VerificaSemelhantes() {
    lsv->clear();
    const auto linhas = qrv::registers::Semelhantes(DM->ADOConnection1, m_nivel, NomeProcurado(), NomesDosPais(),
                                                  idExcluido);
    for (const auto& linha : linhas) {
        // Passing lsv as parent appends the row and hands its ownership to the list.
        auto* item = new QTreeWidgetItem(lsv, QStringList{linha.nome} + linha.pais);
        item->setData(0, Qt::UserRole, linha.id);
    }
}

bool TfrmNomesSemelhantes::TemSemelhantes() const { return lsv->topLevelItemCount() > 0; }

void TfrmNomesSemelhantes::btnOKClick() {
    QTreeWidgetItem* item = lsv->currentItem();
    // A current row may be unselected, so both are checked before its key is taken; otherwise the
    // window stays open.
    if (!item || !item->isSelected()) {
        MSG_OK(m_selecione, true);
        lsv->setFocus();
        return;
    }
    Resultado = item->data(0, Qt::UserRole).toInt();
    done(qrv::ui::mrYes);
}

void TfrmNomesSemelhantes::btnCancelarClick() {
    Resultado = 0;
    done(qrv::ui::mrNo);
}

int qrv::registers::ExecutaSemelhantes(TfrmNomesSemelhantes& dialogo) {
    dialogo.VerificaSemelhantes();
    if (!dialogo.TemSemelhantes()) return 0;
    const int resultado = qrv::ui::dialogos().executaModal(dialogo);
    // Resultado is read on Yes alone, so a value left from an earlier run cannot leak into the
    // other outcomes.
    if (resultado == qrv::ui::mrYes) return dialogo.Resultado;
    if (resultado == qrv::ui::mrNo) return 0;
    return -1;
}
