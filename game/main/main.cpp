// The program entry. The real entry grows here as the engine's application
// object lands; for now it only starts and ends cleanly.
int main(int, char**)
{
    return 0;
}
