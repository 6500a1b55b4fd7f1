-- The arena's objects on the client, driven by the state the server publishes: viruses from
-- "Enjambre" lists, loot and barrels, traps by the clock, energy zones and scrap. The test
-- plays the server's part by writing that state into the scoreboard.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
local W = J.W
J.empezar()
local RS = W.servicio("ReplicatedStorage")
local Config = W.requerir(W.compartido.Config)
local Trampas = W.requerir(W.compartido.Trampas)
local Objetos = W.requerir(W.cliente.Objetos)
local CFrame, Vector3 = W.geo.CFrame, W.geo.Vector3
local marcador = RS.Partida
local carpeta = W.espacio.Objetos

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

local function hijo(padre, clase, nombre)
	local o = padre:FindFirstChild(nombre)
	if o == nil then
		o = W.nuevo(clase)
		o.Name = nombre
		o.Parent = padre
	end
	return o
end

local function publicado(carpetaNombre, nombre, atributos)
	local o = W.nuevo("Configuration")
	o.Name = nombre
	for k, v in atributos do
		o:SetAttribute(k, v)
	end
	o.Parent = hijo(marcador, "Folder", carpetaNombre)
	return o
end

local function rotuloDe(o)
	for _, p in o:GetChildren() do
		if p.clase == "BillboardGui" then
			return p.Texto.Text
		end
		local t = rotuloDe(p)
		if t then
			return t
		end
	end
	return nil
end

pasos(2)

caso("virus: aparecen, siguen su meta y se van con la lista", function()
	local enjambre = hijo(marcador, "UnreliableRemoteEvent", "Enjambre")
	pasos(1) -- the client finds the event on its next frame
	for _, c in {
		-- { list sent, virus expected (number → x, z) }
		{ { vector.create(10, 3, 20), vector.create(-40, 7, 5) }, { [3] = { 10, 20 }, [7] = { -40, 5 } } },
		{ { vector.create(30, 3, 20) }, { [3] = { 30, 20 } } },
		{ {}, {} },
	} do
		enjambre:FireAllClients(c[1])
		pasos(90)
		for n = 1, 9 do
			local donde = Objetos.virus("v" .. n)
			local meta = c[2][n]
			if meta then
				cierto(donde ~= nil, "virus " .. n)
				cerca(vector.create(donde.X, 0, donde.Z), vector.create(meta[1], 0, meta[2]), 0.05, "lugar del virus " .. n)
				cierto(carpeta:FindFirstChild("v" .. n) ~= nil, "modelo del virus " .. n)
			else
				igual(donde, nil, "sin virus " .. n)
				igual(carpeta:FindFirstChild("v" .. n), nil, "sin modelo " .. n)
			end
		end
	end
	igual(Objetos.virus("x3"), nil, "clave rara")
end)

caso("botín y barriles: rótulo, alcance por rol y desaparecen con su objeto", function()
	local espada = publicado("Botin", "espada", { Tipo = "espada", Lugar = vector.create(60, 0, 0) })
	local barril = publicado("Botin", "barril", { Tipo = "barril", Lugar = vector.create(0, 0, 60) })
	pasos(2)
	local mEspada = carpeta:FindFirstChild("espada")
	local mBarril = carpeta:FindFirstChild("barril")
	cierto(mEspada ~= nil and mBarril ~= nil, "modelos")
	local dato = Config.Botin[1]
	igual(rotuloDe(mEspada), `{dato.icono} {dato.nombre}\nsolo {Config.RolPorId[dato.rol].nombre}`)
	igual(rotuloDe(mBarril), "🛢️ Barril\nsolo el caza")
	for _, c in {
		-- { robot place, scale, roles held, loot expected }
		{ vector.create(60 + 40, 0, 0), 1, { Combate = true }, espada },
		{ vector.create(60 + 40, 0, 0), 1, { Piloto = true }, nil },
		{ vector.create(60 + 48, 0, 0), 1, { Combate = true }, nil },
		{ vector.create(60 + 48, 0, 0), 1.14, { Combate = true }, espada },
		{ vector.create(0, 0, 60), 1, { Combate = true, Piloto = true }, nil }, -- barrels are not loot
	} do
		igual(Objetos.alAlcance(CFrame.new(c[1]), c[2], c[3]), c[4], `alcance desde {c[1].X}`)
	end
	espada:Destroy()
	barril:Destroy()
	pasos(1)
	igual(carpeta:FindFirstChild("espada"), nil, "el botín se va")
	igual(carpeta:FindFirstChild("barril"), nil, "el barril se va")
	igual(Objetos.alAlcance(CFrame.new(60, 0, 0), 1, { Combate = true }), nil, "nada al alcance")

	-- An object whose place arrives a frame later is drawn once it has one.
	local tarde = publicado("Botin", "coraza", { Tipo = "coraza" })
	pasos(1)
	igual(carpeta:FindFirstChild("coraza"), nil, "sin lugar no se dibuja")
	tarde:SetAttribute("Lugar", vector.create(-60, 0, 0))
	pasos(1)
	cierto(carpeta:FindFirstChild("coraza") ~= nil, "con lugar aparece")
	tarde:Destroy()
	pasos(1)
end)

caso("trampas: anillo según el reloj solo en tanques, tapas ocultas con lava", function()
	local trampa = Trampas.Lista[1]
	local modelo = carpeta:FindFirstChild("Trampa1")
	cierto(modelo ~= nil, "tapa de la trampa")
	local function anillo()
		local mejor = nil
		for _, p in modelo:GetChildren() do
			if p.Material == W.Enum.Material.Neon and (mejor == nil or p.Size.Y > mejor.Size.Y) then
				mejor = p
			end
		end
		return mejor
	end
	-- Outside "tanques" the ring stays stowed whatever the clock says.
	for _ = 1, 30 do
		pasos(5)
		igual(anillo().Transparency, 1, "guardada fuera de tanques")
	end
	J.depurar("tanques")
	pasos(2)
	igual(J.fase(), "tanques")
	local vistos = {}
	local parpadeo = 1
	for _ = 1, 150 do
		pasos(5)
		local estado = Trampas.estado(trampa, W.espacio:GetServerTimeNow())
		local t = anillo().Transparency
		if estado == 0 then
			igual(t, 1, "guardada")
		elseif estado == 2 then
			igual(t, 0, "activa")
		else
			cierto(t >= 0 and t <= 1, "avisa parpadeando")
			parpadeo = math.min(parpadeo, t)
		end
		vistos[estado] = true
	end
	cierto(vistos[0] and vistos[1] and vistos[2], "pasa por los tres estados")
	cierto(parpadeo < 0.9, "el aviso se ve")
	local lava = hijo(W.espacio, "Folder", "Lava")
	local pieza = W.nuevo("Part")
	pieza.Parent = lava
	pasos(1)
	for _, p in modelo:GetChildren() do
		if p.Name ~= "Sierra" then
			igual(p.Transparency, 1, "tapa oculta con lava")
		end
	end
	lava:Destroy()
	pasos(1)
	J.depurar("espera")
	pasos(2)
end)

caso("zonas de energía: color por dueño, ocultas sin zona", function()
	local function partes(nombre)
		return carpeta:FindFirstChild(nombre):GetChildren()
	end
	for _, c in {
		-- { owner, colour expected }
		{ 0, W.geo.Color3.new(1, 1, 1) },
		{ 1, Config.Equipos[1].luz },
		{ 2, Config.Equipos[2].luz },
		{ 3, W.geo.Color3.fromRGB(255, 60, 50) },
	} do
		marcador:SetAttribute("Zona2", vector.create(70, c[1], -30))
		pasos(1)
		for _, p in partes("Zona2") do
			cierto(p.Transparency < 1, "zona visible " .. c[1])
			igual(p.Color, c[2], "color del dueño " .. c[1])
			cerca(p.CFrame.Position.X, 70, 1e-4, "x")
			cerca(p.CFrame.Position.Z, -30, 1e-4, "z")
		end
	end
	cerca(partes("Zona2")[1].Size.Y, 2 * Config.Zona.Radio, 1e-4, "diámetro")
	marcador:SetAttribute("Zona2", nil)
	pasos(1)
	for _, nombre in { "Zona", "Zona2", "Zona3", "Zona4" } do
		for _, p in partes(nombre) do
			igual(p.Transparency, 1, "sin zona " .. nombre)
		end
	end
end)

caso("chatarra: cuatro formas, las doradas con haz, flotan y se van", function()
	local piezas = {}
	for forma = 1, 4 do
		table.insert(piezas, publicado("Chatarra", "Pieza", { Lugar = vector.create(forma * 20, 0, 90), Forma = forma,
			Dorada = forma == 2 }))
	end
	pasos(30)
	local modelos = {}
	for _, m in carpeta:GetChildren() do
		if m.Name == "Chatarra" then
			table.insert(modelos, m)
		end
	end
	igual(#modelos, 4, "una por pieza")
	local dorados = 0
	for _, m in modelos do
		local base = m:FindFirstChild("Pieza")
		local y = base.CFrame.Position.Y
		cierto(y >= 1.05 + 1.8 - 1e-3 and y <= 1.05 + 3 + 1e-3, "flota a 2.4 ± 0.6: " .. y)
		if m:FindFirstChild("Haz") then
			dorados += 1
			igual(base.Color, W.geo.Color3.fromRGB(255, 205, 60), "dorada")
		end
	end
	igual(dorados, 1, "solo la dorada lleva haz")
	-- A carried piece follows its published place.
	piezas[1]:SetAttribute("Lugar", vector.create(-80, 0, -20))
	pasos(1)
	local movida = false
	for _, m in carpeta:GetChildren() do
		local p = m.Name == "Chatarra" and m:FindFirstChild("Pieza")
		if p and math.abs(p.CFrame.Position.X + 80) < 1e-3 and math.abs(p.CFrame.Position.Z + 20) < 1e-3 then
			movida = true
		end
	end
	cierto(movida, "la pieza llevada se mueve")
	for _, p in piezas do
		p:Destroy()
	end
	pasos(1)
	igual(carpeta:FindFirstChild("Chatarra"), nil, "se van con su pieza")
end)
