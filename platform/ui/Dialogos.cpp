#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace qrv::ui {

namespace {
Dialogos* g_atual = nullptr;
}

Dialogos& dialogos() {
    static DialogosQt qt;
    return g_atual ? *g_atual : qt;
}

void defineDialogos(Dialogos* d) { g_atual = d; }

Resposta DialogosQt::mensagem(const QString& titulo, const QString& texto, Icone icone, Botoes botoes) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titulo);
    QString t = texto;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');  // the system breaks lines with CR
    box.setText(t);
    switch (icone) {
    case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
    case Icone::Erro: box.setIcon(QMessageBox::Critical); break;
    case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
    case Icone::Aviso: box.setIcon(QMessageBox::Warning); break;
    case Icone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (botoes) {
    case Botoes::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Botoes::SimNao:
    case Botoes::SimNaoPadraoNao:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(botoes == Botoes::SimNao ? QMessageBox::Yes : QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        break;
    case Botoes::OkCancelar:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    case QMessageBox::Cancel: return Resposta::Cancelar;
    default: return Resposta::Ok;
    }
}

int DialogosQt::executaModal(QDialog& janela) { return janela.exec(); }

}  // namespace qrv::ui
