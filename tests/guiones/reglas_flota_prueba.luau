-- The client's vehicles from the published units: a body per unit, label and health bar, the
-- smoothed move, a respawn that jumps, a fallen unit hidden, rebuilding on a new weapon and
-- removal with the unit. A stand-in body module stands for the vehicle bodies; the test plays
-- the server by writing units into the scoreboard.
local DT = 1 / 60

local J = compilar("motor/juego", getfenv())()
local W = J.W
local CFrame, Vector3 = W.geo.CFrame, W.geo.Vector3

local construidos, animados = 0, 0
do
	local m = W.compartido:FindFirstChild("Vehiculos")
	if m == nil then
		m = W.nuevo("ModuleScript")
		m.Name = "Vehiculos"
		m.Parent = W.compartido
	end
	W.modulos[m] = {
		construir = function(tipo, equipo, rol, base, arma)
			construidos += 1
			local Cuerpo = W.requerir(W.compartido.Cuerpo)
			local c = Cuerpo.nuevo(tipo, { { nombre = "Cuerpo", padre = "Raiz", junta = Vector3.new(0, 6, 0) } }, 6, base)
			c:caja("Cuerpo", Vector3.new(10, 4, 14), Vector3.zero, nil, equipo.color)
			return { modelo = c.modelo, raiz = c.raiz, motores = c.motores, reposo = c.reposo, altura = 6, tipo = tipo,
				ave = false, arma = arma }
		end,
		animar = function(_v, e)
			animados += 1
			return 0
		end,
	}
end

J.empezar()
local RS = W.servicio("ReplicatedStorage")
local marcador = RS.Partida
local flota = W.espacio.Flota

local function pasos(n)
	for _ = 1, n do
		J.paso(DT, 0, 0)
	end
end

-- The match publishes its own units folder once the vehicles exist; the test writes into it.
local carpeta = marcador:FindFirstChild("Unidades")
if carpeta == nil then
	carpeta = W.nuevo("Folder")
	carpeta.Name = "Unidades"
	carpeta.Parent = marcador
end
for _, u in carpeta:GetChildren() do
	u:Destroy()
end

local function unidad(nombre, atributos)
	local u = W.nuevo("Configuration")
	u.Name = nombre
	for k, v in atributos do
		u:SetAttribute(k, v)
	end
	u.Parent = carpeta
	return u
end

local function raiz(nombre)
	local m = flota:FindFirstChild(nombre)
	return m and m:FindFirstChild("Raiz")
end

pasos(2)

caso("un cuerpo por unidad con su rótulo, su movimiento y su reaparición", function()
	local lugar = CFrame.new(40, 0, 10)
	local u = unidad("1_3", { Equipo = 1, Rol = 3, Animal = 3, Tipo = "tanque", Arma = "sierra", Lugar = lugar,
		Vida = 50, VidaMax = 100, Vueltas = 1 })
	pasos(1)
	cierto(raiz("1_3") ~= nil, "cuerpo")
	cerca(raiz("1_3").CFrame.Position, Vector3.new(40, 6, 10), 1e-4, "en su lugar, a su altura")
	local rotulo = raiz("1_3").Rotulo
	cierto(string.find(rotulo.Texto.Text, "🤖", 1, true) ~= nil, "bot: " .. rotulo.Texto.Text)
	igual(rotulo.Barra.Vida.Size[1], 0.5, "barra de vida")
	cierto(animados > 0, "se anima")

	-- A short move is smoothed; a new "Vueltas" jumps straight to the new place.
	u:SetAttribute("Lugar", lugar * CFrame.new(0, 0, -20))
	pasos(2) -- far from the camera it moves every other frame
	local d = (raiz("1_3").CFrame.Position - Vector3.new(40, 6, 10)).Magnitude
	cierto(d > 0.5 and d < 10, "se acerca suave: " .. d)
	pasos(60)
	cerca(raiz("1_3").CFrame.Position, Vector3.new(40, 6, -10), 1e-2, "llega")
	u:SetAttribute("Lugar", CFrame.new(-150, 0, 80))
	u:SetAttribute("Vueltas", 2)
	pasos(1)
	cerca(raiz("1_3").CFrame.Position, Vector3.new(-150, 6, 80), 1e-4, "reaparece sin deslizarse")

	u:SetAttribute("Vida", 0)
	pasos(1)
	cierto(raiz("1_3").CFrame.Position.Y < -800, "caído y oculto")
	igual(raiz("1_3").Rotulo.Enabled, false, "sin rótulo")
	u:SetAttribute("Vida", 100)
	pasos(1)
	cierto(raiz("1_3").CFrame.Position.Y > 0, "vuelve")
	igual(raiz("1_3").Rotulo.Barra.Vida.Size[1], 1, "vida llena")

	-- A new weapon rebuilds the body; the unit leaving takes it away.
	local antes = flota["1_3"]
	local n = construidos
	u:SetAttribute("Arma", "martillo")
	pasos(1)
	igual(construidos, n + 1, "reconstruido")
	cierto(flota:FindFirstChild("1_3") ~= antes, "otro modelo")
	u:Destroy()
	pasos(1)
	igual(flota:FindFirstChild("1_3"), nil, "se va con su unidad")
end)

caso("el líder lleva corona y su marca en el rótulo", function()
	unidad("2_lider", { Equipo = 2, Rol = 1, Tipo = "caza", Lider = true, Lugar = CFrame.new(0, 40, -60), Vida = 10,
		VidaMax = 10, Vueltas = 1 })
	pasos(1)
	local m = flota:FindFirstChild("2_lider")
	cierto(m ~= nil, "nave del líder")
	local corona = 0
	for _, p in m:GetChildren() do
		if p.Name == "Corona" then
			corona += 1
		end
	end
	cierto(corona >= 11, "anillo y cinco puntas: " .. corona)
	cierto(m:FindFirstChild("Anillo") ~= nil, "anillo en el suelo")
	igual(string.sub(raiz("2_lider").Rotulo.Texto.Text, 1, #"👑 "), "👑 ", "marca del líder")
	carpeta:ClearAllChildren()
	pasos(1)
	igual(#flota:GetChildren() > 0 and flota:FindFirstChild("2_lider") or nil, nil, "sin unidades")
end)

caso("fuego, burbuja, salto, blancos y vehículos libres", function()
	local ahora = W.espacio:GetServerTimeNow()
	local zord = unidad("1_2", { Equipo = 1, Rol = 2, Animal = 2, Tipo = "zord", Arma = "picos", Lugar = CFrame.new(0, 0, 0),
		Vida = 10, VidaMax = 10, Vueltas = 1, Dueno = W.jugador.UserId })
	unidad("2_4", { Equipo = 2, Rol = 4, Animal = 4, Tipo = "tanque", Arma = "laser", Lugar = CFrame.new(30, 0, 0),
		Vida = 10, VidaMax = 10, Vueltas = 1 })
	unidad("2_lider", { Equipo = 2, Rol = 1, Tipo = "caza", Lider = true, Lugar = CFrame.new(0, 50, 30), Vida = 10,
		VidaMax = 10, Vueltas = 1, Dueno = 99 })
	pasos(1)
	local r = raiz("1_2")
	for _, c in {
		-- { attribute, value, child expected under the body }
		{ "Quema", ahora + 100, "Fuego" },
		{ "Guardia", ahora + 100, "Burbuja" },
		{ "Cubierto", ahora + 100, "Burbuja" },
	} do
		zord:SetAttribute(c[1], c[2])
		pasos(1)
		cierto((r:FindFirstChild(c[3]) or flota["1_2"]:FindFirstChild(c[3])) ~= nil, c[1] .. " pone " .. c[3])
		zord:SetAttribute(c[1], 0)
		pasos(1)
		igual(r:FindFirstChild(c[3]) or flota["1_2"]:FindFirstChild(c[3]), nil, c[1] .. " quita " .. c[3])
	end
	-- Disguised: the body fades to 70 % and comes back.
	local caja = nil
	for _, p in flota["1_2"]:GetChildren() do
		if p:FindFirstChild("Union") and p.Transparency < 1 then
			caja = p
		end
	end
	zord:SetAttribute("Disfraz", W.espacio:GetServerTimeNow() + 5)
	pasos(1)
	igual(caja.Transparency, 0.7, "disfrazado")
	zord:SetAttribute("Disfraz", 0)
	pasos(1)
	igual(caja.Transparency, 0, "sin disfraz")
	-- Stunned: sparks appear over it.
	local antes = #flota:GetChildren()
	zord:SetAttribute("Aturdido", W.espacio:GetServerTimeNow() + 5)
	pasos(3)
	cierto(#flota:GetChildren() > antes, "estrellas de aturdido")
	zord:SetAttribute("Aturdido", 0)
	zord:SetAttribute("Salto", W.espacio:GetServerTimeNow() - W.requerir(W.compartido.Config).Zord.Salto.dura / 2)
	pasos(1)
	cerca(r.CFrame.Position.Y, 6 + 34, 0.5, "salto a media altura")
	zord:SetAttribute("Salto", 0)
	pasos(1)

	local Flota = W.requerir(W.cliente.Flota)
	local blancos = Flota.blancos(1)
	igual(#blancos, 2, "dos rivales")
	local propia = Flota.propia()
	igual(propia and propia.objeto, zord, "la propia")
	for _, c in {
		-- { side, only the leader, a free bot vehicle }
		{ 1, false, false }, -- its only vehicle is driven by the person
		{ 2, false, true },
		{ 2, true, false }, -- the leader's ship has a driver
	} do
		igual(Flota.hayLibre(c[1], c[2]), c[3], `hayLibre {c[1]} {c[2]}`)
	end
	carpeta:ClearAllChildren()
	pasos(1)
	igual(#Flota.blancos(1), 0, "sin blancos")
end)

caso("una etapa que empieza con muchos vehículos los construye en varios cuadros, el propio primero", function()
	carpeta:ClearAllChildren()
	pasos(1)
	local nombres = {}
	for i = 1, 8 do
		local nombre = "2_" .. i
		table.insert(nombres, nombre)
		unidad(nombre, { Equipo = 2, Rol = 1, Animal = 1, Tipo = "zord", Arma = "sierra",
			Lugar = CFrame.new(30 * i, 0, -40), Vida = 10, VidaMax = 10, Vueltas = 1,
			Dueno = if i == 8 then W.jugador.UserId else 99 })
	end
	local antes = construidos
	pasos(1)
	local primero = construidos - antes
	cierto(primero >= 1 and primero < 8, `no todos en el primer cuadro: {primero}`)
	cierto(raiz("2_8") ~= nil, "el del jugador en el primer cuadro")
	pasos(8)
	igual(construidos - antes, 8, "todos al cabo de unos cuadros")
	for _, nombre in nombres do
		cierto(raiz(nombre) ~= nil, `cuerpo de {nombre}`)
	end
	-- A change of kind (a new stage) rebuilds them the same way; the old body stays meanwhile.
	for _, u in carpeta:GetChildren() do
		u:SetAttribute("Tipo", "tanque")
	end
	antes = construidos
	pasos(1)
	cierto(construidos - antes < 8, "tampoco todos al cambiar de tipo")
	for _, nombre in nombres do
		cierto(raiz(nombre) ~= nil, `{nombre} tiene cuerpo mientras espera`)
	end
	pasos(8)
	igual(construidos - antes, 8, "todos rehechos")
	carpeta:ClearAllChildren()
	pasos(1)
end)
