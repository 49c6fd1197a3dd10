/*
 * Builds the cemetery tree from the top down: each writer returns its new row's key, which the
 * next level takes as its parent, from lugar through setor and quadra to jazigo and contrato.
 * SetUp supplies the branch the places belong to. escolheNaLista only queues an answer, so it has
 * to be called before the action that opens the list. The remaining helpers search and read a
 * register's list, or send key presses to a widget.
 */
#pragma once
// Fixture of the cemetery-structure tests: places, sectors, blocks, types and plots written straight
// into the tables (with the row writer and the control lookup of the address fixture), and the
// pick-one list answered ahead.
#include "EnderecosDeTeste.h"
#include "app/windows/ufrmCad_SPComum.h"
#include "app/windows/ufrmMontaListBox.h"
#include "support/CombosDeTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

class EstruturaDeTeste : public EnderecosDeTeste {
protected:
    void SetUp() override {
        EnderecosDeTeste::SetUp();
        local->nmLogin = "maria";
        filial = insere("INSERT INTO tbgFilial (nmFilial, flDesativada, idRamoDeAtividade) VALUES ('CEMITÉRIO NORTE', 0, 2) "
                        "RETURNING idFilial",
                        {});
    }

    int conta(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }

    int lugar(const QString& nome, bool vertical = false, bool horizontal = true, bool desativado = false) {
        return insere("INSERT INTO qrvLocal (nmLocal, idFilial, flVertical, flHorizontal, flDesativado) "
                      "VALUES (:n, :f, :v, :h, :d) RETURNING idLocal",
                      {{"n", nome}, {"f", filial}, {"v", vertical ? 1 : 0}, {"h", horizontal ? 1 : 0}, {"d", desativado ? 1 : 0}});
    }
    int setor(const QString& codigo, int idLocal) {
        return insere("INSERT INTO qrvJazigoSetor (idLocal, cdSetor) VALUES (:l, :c) RETURNING idSetor",
                      {{"l", idLocal}, {"c", codigo}});
    }
    int quadra(const QString& codigo, int idSetor) {
        return insere("INSERT INTO qrvJazigoQuadra (idSetor, cdQuadra) VALUES (:s, :c) RETURNING idQuadra",
                      {{"s", idSetor}, {"c", codigo}});
    }
    int tipo(const QString& nome, bool vertical = false, bool horizontal = true, bool desativado = false) {
        return insere("INSERT INTO qrvTipoJazigo (nmTipoJazigo, flVertical, flHorizontal, flDesativado) "
                      "VALUES (:n, :v, :h, :d) RETURNING idTipoJazigo",
                      {{"n", nome}, {"v", vertical ? 1 : 0}, {"h", horizontal ? 1 : 0}, {"d", desativado ? 1 : 0}});
    }
    // A plot in block `idQuadra` (its sector and place follow from the block).
    int jazigo(const QString& codigo, int idQuadra, int idTipo, bool vertical = false) {
        // The SELECT copies sector and place from the block's own chain, so the three keys of a
        // plot cannot disagree. An unknown `idQuadra` selects no row, and then nothing is
        // inserted.
        return insere("INSERT INTO qrvJazigo (cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, flVertical) "
                      "SELECT :c, :t, S.idLocal, S.idSetor, Q.idQuadra, :v FROM qrvJazigoQuadra Q "
                      "JOIN qrvJazigoSetor S ON S.idSetor = Q.idSetor WHERE Q.idQuadra = :q RETURNING idJazigo",
                      {{"c", codigo}, {"t", idTipo}, {"v", vertical ? 1 : 0}, {"q", idQuadra}});
    }
    int contrato(int cdContrato, int idJazigo) {
        const int id = insere("INSERT INTO qrvContrato (cdContrato, idJazigo) VALUES (:c, :j) RETURNING idContrato",
                              {{"c", cdContrato}, {"j", idJazigo}});
        // Contract and plot point at each other, so the plot is updated once the contract's key is
        // known. RETURNING is there because insere opens the statement and reads a first value;
        // that value is dropped here.
        insere("UPDATE qrvJazigo SET idContrato = :c WHERE idJazigo = :j RETURNING idJazigo", {{"c", id}, {"j", idJazigo}});
        return id;
    }

    // The next pick-one list: records its title and rows, then picks the row with `codigo` (none:
    // cancels).
    void escolheNaLista(const QString& codigo, QString* titulo = nullptr, QStringList* linhas = nullptr) {
        // The lambda runs later, when the dialog opens, so `titulo` and `linhas` must still be
        // alive by then. Rows are appended to `linhas`, which is not cleared first.
        dialogos->aoAbrirModal([codigo, titulo, linhas](QDialog& d) {
            // Casting to a reference throws std::bad_cast if the next modal dialog is of another
            // class.
            auto& lista = dynamic_cast<TfrmMontaListBox&>(d);
            if (titulo) *titulo = lista.lblTitulo->text();
            for (int i = 0; i < lista.lsbLista->count(); ++i) {
                if (linhas) *linhas << lista.lsbLista->item(i)->text();
                if (lista.lsbLista->item(i)->text() == codigo) lista.lsbLista->setCurrentRow(i);
            }
            // Without a code no button is pressed, and the result is the one the dialog already
            // holds on opening.
            if (codigo.isEmpty()) return lista.result();
            lista.btnCOnfirma->click();
            return lista.result();
        });
    }

    static void procura(TfrmCad_SPComum& j, int coluna, const QString& texto) {
        j.cmbLocalizaPor->setCurrentIndex(coluna);
        j.EdtTextoLocaliza->setText(texto);
        j.BtnLocaliza->click();
    }
    static QStringList coluna(TfrmCad_SPComum& j, const QString& campo) {
        QStringList valores;
        // Values are trimmed so that padded columns compare equal to plain text. The loop moves
        // the window's own query, which is why it is rewound afterwards.
        for (j.QRY.first(); !j.QRY.eof(); j.QRY.next()) valores << j.QRY.asString(campo).trimmed();
        j.QRY.first();
        return valores;
    }
    static void escolhe(QComboBox* cbb, const QString& texto) { teste::escolhe(cbb, texto); }
    static QStringList itens(const QComboBox* cbb) { return teste::itens(cbb); }

    int filial = 0;
};


// Types `texto` into `w` key by key, as the user would.
inline void digita(QWidget* w, const QString& texto) {
    // The key code stays 0 because an edit inserts the event's text: "ab" becomes two presses
    // carrying "a" and "b".
    for (const QChar c : texto) {
        QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}
inline void teclaEnter(QWidget* w) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
