#pragma once
// Window classes as values: a class's exact name and how to create one, so the openers (CriaForm)
// can find an open window of exactly that class and create a new one. A window class is taken
// either from its type (ClasseJanela<TfrmX>()) or by name from the registry, where a window's
// source file enters it with QRV_REGISTRA_JANELA(TfrmX).
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class TfrmSimples;

namespace qrv::janelas {

struct TClasseJanela {
    QString nome;                           // exact class name (metaObject()->className())
    std::function<TfrmSimples*()> cria;     // a new window without owner
};

template <class T>
TClasseJanela ClasseJanela() {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value, "a window class needs Q_OBJECT to be told apart");
    return TClasseJanela{QString::fromLatin1(T::staticMetaObject.className()), [] { return new T(); }};
}

namespace RegistroDeJanelas {
// Enters a class under its name (a second entry of the same name replaces the first).
bool registra(const TClasseJanela& classe);
// The class registered under `nome`, or nullptr.
const TClasseJanela* procura(const QString& nome);
QStringList nomes();
}  // namespace RegistroDeJanelas

}  // namespace qrv::janelas

#define QRV_REGISTRA_JANELA_CONCAT_(a, b) a##b
#define QRV_REGISTRA_JANELA_CONCAT(a, b) QRV_REGISTRA_JANELA_CONCAT_(a, b)
#define QRV_REGISTRA_JANELA(Classe)                                                                     \
    namespace {                                                                                         \
    const bool QRV_REGISTRA_JANELA_CONCAT(qrvJanelaRegistrada_, __COUNTER__) =                          \
        qrv::janelas::RegistroDeJanelas::registra(qrv::janelas::ClasseJanela<Classe>());                \
    }
