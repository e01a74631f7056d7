// Linked from every core library's objects and Qt without its widgets: the
// build fails here when a core calls a widget.
int main()
{
    return 0;
}
