"""LibreOffice Writer on the test's X display, pasting what the clipboard holds.

Started with a profile of its own under a temporary folder and reached through its
scripting bridge (python3-uno) on a named pipe, so that runs never share anything.
"""
import os
import shutil
import subprocess
import time

SKIP = 77
MATH_CLASS_ID = "078B7ABA-54FC-457F-8551-6147E776A997"


def office_missing():
    """Why LibreOffice cannot take a paste here, or None."""
    if not shutil.which("soffice"):
        return "soffice (libreoffice-writer, libreoffice-math) is not installed"
    try:
        import uno  # noqa: F401
    except ImportError:
        return "python3-uno is not installed (run with Debian's /usr/bin/python3)"
    if not os.path.exists("/usr/lib/libreoffice/program/libsmlo.so"):
        return "LibreOffice Math (libreoffice-math) is not installed"
    return None


def start_office(workdir):
    pipe = f"kalvento-paste-{os.getpid()}"
    office = subprocess.Popen(
        ["soffice", f"-env:UserInstallation=file://{workdir}/profile", "--norestore", "--nologo", "--nodefault",
         "--nolockcheck", f"--accept=pipe,name={pipe};urp;StarOffice.ComponentContext"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    import uno
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
    deadline = time.time() + 90
    while True:
        try:
            context = resolver.resolve(f"uno:pipe,name={pipe};urp;StarOffice.ComponentContext")
            return office, context
        except Exception:
            if office.poll() is not None or time.time() > deadline:
                office.kill()
                raise SystemExit("LibreOffice did not answer on its pipe")
            time.sleep(0.3)


def paste_into_new_document(context):
    manager = context.ServiceManager
    desktop = manager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
    document = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, ())
    dispatcher = manager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", context)
    dispatcher.executeDispatch(document.getCurrentController().getFrame(), ".uno:Paste", "", 0, ())
    objects = document.getEmbeddedObjects()
    pasted = [objects.getByName(name) for name in objects.getElementNames()]
    graphics = document.getGraphicObjects().getCount()
    result = {
        "objects": len(pasted),
        "graphics": graphics,
        "text": document.getText().getString(),
        "class": pasted[0].CLSID.upper() if pasted else "",
        "formula": pasted[0].getEmbeddedObject().Formula if pasted else "",
        "size": (pasted[0].Size.Width, pasted[0].Size.Height) if pasted else (0, 0),
    }
    document.close(True)
    return result


def stop_office(office, context):
    try:
        context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context).terminate()
    except Exception:
        pass
    try:
        office.wait(timeout=30)
    except subprocess.TimeoutExpired:
        office.kill()
        office.wait()
